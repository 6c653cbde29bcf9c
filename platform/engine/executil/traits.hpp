// How objects, pointers and vectors go into an archive, and what each adds to its digest. A record's
// `serialize` calls exchangeField for each of its fields.

#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/executil/archive.hpp"

namespace tsexec::util::serialization {

// An object that has `serialize(Archive&)`. It fills a child archive of its own.
template <class T>
struct traits {
  static constexpr std::string_view name = "T";

  static void save(Archive& archive, T& object, Archive& child) {
    object.serialize(child);
    child.digest(child.description());
    archive.attach(child);
  }

  static void load(Archive& archive, T& object, Archive& child) {
    archive.attach(child);
    object.serialize(child);
    child.finishLoading();
    child.digest(child.description());
  }
};

// An object or a vector.
template <class T>
void exchangeNested(Archive& archive, T& value) {
  auto const child = archive.makeChild();
  (archive.isLoading() ? traits<T>::load : traits<T>::save)(archive, value, *child);
  archive.digest(traits<T>::name);
}

// Whether a pointer is null, or has been met before, goes only to the digest. So the loading side must hold
// objects where the saving side did.
template <class T>
struct traits<T*> {
  static void serialize(Archive& archive, T*& pointer) {
    auto const digested = [&](bool flag) {
      archive.digest(&flag, 1);
      return flag;
    };
    if (digested(pointer == nullptr) || digested(archive.tracker().testAndInsert(pointer))) return;
    exchangeNested(archive, *pointer);
    archive.digest("T*");
  }
};

template <class T>
struct traits<std::vector<T>> {
  static constexpr std::string_view name = "std::vector<T,Allocator>";

  static void save(Archive& archive, std::vector<T>& elements, Archive& child) {
    exchangeElements(child, elements);
    archive.attach(child);
  }

  static void load(Archive& archive, std::vector<T>& elements, Archive& child) {
    archive.attach(child);
    exchangeElements(child, elements);
    child.finishLoading();
  }

 private:
  static void exchangeElements(Archive& archive, std::vector<T>& elements) {
    std::uint64_t count = elements.size();
    archive.exchangeCount(count);
    elements.resize(count);
    for (T& element : elements) exchangeNested(archive, element);
  }
};

template <class T>
void exchangeField(Archive& archive, T& field) {
  if constexpr (std::is_enum_v<T>) {
    auto number = static_cast<std::int32_t>(field);
    exchangeField(archive, number);
    field = static_cast<T>(number);
  } else if constexpr (std::is_arithmetic_v<T>) {
    archive.exchange(field);
    archive.digest(&field, sizeof field);
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    archive.exchange(field);
    archive.digest(field.data(), field.size() * sizeof(char16_t));
  } else {
    exchangeNested(archive, field);
  }
}

template <class... Fields>
void exchangeFields(Archive& archive, Fields&... fields) {
  (exchangeField(archive, fields), ...);
}

}  // namespace tsexec::util::serialization
