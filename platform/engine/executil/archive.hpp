// The archive in which the engine stores objects. One function, `serialize(Archive&)`, describes an object
// for both directions: to exchange a value is to write it when saving and to read it when loading.
//
//   std::string const bytes = serialization::save(object);
//   serialization::load(other, bytes);
//
// An archive is a sequence of items, each a letter for its kind, a 64-bit length and that many bytes, all
// little-endian. The bytes of a child item are an archive again. Loading throws ArchiveError for anything but
// the items that are asked for, in that order. One thread at a time may use an archive and its children.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/executil/hasher.hpp"

namespace tsexec::util::serialization {

class VX_EXPORT ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// The objects that have been written or read through a pointer.
class ObjectTracker {
 public:
  // Whether the object was there already.
  bool testAndInsert(void const* object) { return !seen_.insert(object).second; }

 private:
  std::set<void const*> seen_;
};

}  // namespace detail

using Digest = crypto::Hasher<0>;

class VX_EXPORT Archive {
 public:
  using Action = std::function<void()>;
  using Body = std::function<void(Archive&)>;

  // Run `body` on a new archive. Once all bytes have been read, load() also runs the post-load action.
  static std::string save(Body const& body, Digest* digest);
  static void load(Body const& body, std::string_view bytes, Digest* digest);

  Archive(Archive const&) = delete;
  Archive& operator=(Archive const&) = delete;

  bool isLoading() const { return loading_; }
  detail::ObjectTracker& tracker() const { return tracker_; }

  // Feeds the digest, if there is one.
  void digest(void const* bytes, std::size_t length) const;
  void digest(std::string_view text) const { digest(text.data(), text.size()); }

  // The letters of the items exchanged so far; the same in both directions.
  std::string const& description() const { return description_; }

  void declareType(std::string const& name);
  void exchange(double& value);
  void exchange(std::u16string& value);
  void exchange(bool& value);
  void exchange(std::int32_t& value);
  // The number of children that follow. Loading refuses a number that is above those present.
  void exchangeCount(std::uint64_t& count);

  // A child shares direction, tracker and digest, but not the post-load action. Attach it after filling it
  // when saving, and before reading it when loading. It must not outlive this archive.
  std::unique_ptr<Archive> makeChild() const;
  void attach(Archive& child);

  void setPostLoadAction(Action action) { postLoadAction_ = std::move(action); }
  // Refuses items that have not been read, then runs the post-load action, if there is one, and drops it.
  void finishLoading();

 private:
  Archive(bool loading, detail::ObjectTracker& tracker, Digest* digest)
      : loading_(loading), tracker_(tracker), digest_(digest) {}

  // Writes `payload` as an item and answers it, or answers the payload of the next item.
  std::string_view exchangeItem(char kind, std::string_view payload);
  template <class T>
  void exchangeScalar(char kind, T& value);

  bool const loading_;
  detail::ObjectTracker& tracker_;
  Digest* const digest_;
  std::string written_;
  std::string_view unread_;
  std::string description_;
  Action postLoadAction_;
};

template <class T>
std::string save(T& object, Digest* digest = nullptr) {
  return Archive::save([&](Archive& archive) { object.serialize(archive); }, digest);
}

template <class T>
void load(T& object, std::string_view bytes, Digest* digest = nullptr) {
  Archive::load([&](Archive& archive) { object.serialize(archive); }, bytes, digest);
}

}  // namespace tsexec::util::serialization
