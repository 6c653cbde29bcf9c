#include "platform/engine/executil/archive.hpp"

#include <bit>
#include <cstring>
#include <utility>

namespace tsexec::util::serialization {
namespace {

static_assert(std::endian::native == std::endian::little, "values are stored as they lie in memory");

constexpr char kTypeName = 't', kDouble = 'd', kText = 's', kBool = 'b', kInt = 'i', kCount = 'n',
               kChild = 'c';

template <class T>
std::string_view bytesOf(T const* values, std::size_t count = 1) {
  return {reinterpret_cast<char const*>(values), count * sizeof(T)};
}

std::string_view take(std::string_view& bytes, std::uint64_t count) {
  if (count > bytes.size()) throw ArchiveError("The archive is truncated.");
  std::string_view const front = bytes.substr(0, count);
  bytes.remove_prefix(count);
  return front;
}

struct Item {
  char kind;
  std::string_view payload;
};

Item takeItem(std::string_view& bytes) {
  char const kind = take(bytes, 1).front();
  std::uint64_t length;
  std::memcpy(&length, take(bytes, sizeof length).data(), sizeof length);
  return {kind, take(bytes, length)};
}

std::uint64_t countChildren(std::string_view bytes) {
  std::uint64_t count = 0;
  while (!bytes.empty()) count += takeItem(bytes).kind == kChild;
  return count;
}

}  // namespace

std::string Archive::save(Body const& body, Digest* digest) {
  detail::ObjectTracker tracker;
  Archive archive(false, tracker, digest);
  body(archive);
  return std::move(archive.written_);
}

void Archive::load(Body const& body, std::string_view bytes, Digest* digest) {
  detail::ObjectTracker tracker;
  Archive archive(true, tracker, digest);
  archive.unread_ = bytes;
  body(archive);
  archive.finishLoading();
}

void Archive::digest(void const* bytes, std::size_t length) const {
  if (digest_) digest_->process(bytes, length);
}

std::string_view Archive::exchangeItem(char kind, std::string_view payload) {
  description_ += kind;
  if (loading_) {
    Item const item = takeItem(unread_);
    if (item.kind != kind) throw ArchiveError("The archive holds an item of the wrong kind.");
    return item.payload;
  }
  std::uint64_t const length = payload.size();
  written_.append(1, kind).append(bytesOf(&length)).append(payload);
  return payload;
}

template <class T>
void Archive::exchangeScalar(char kind, T& value) {
  std::string_view const stored = exchangeItem(kind, bytesOf(&value));
  if (stored.size() != sizeof value) throw ArchiveError("The archive holds a number of the wrong size.");
  if (loading_) std::memcpy(&value, stored.data(), sizeof value);
}

void Archive::declareType(std::string const& name) {
  if (exchangeItem(kTypeName, name) != name) throw ArchiveError("The archive holds no " + name + ".");
}

void Archive::exchange(double& value) { exchangeScalar(kDouble, value); }

void Archive::exchange(std::int32_t& value) { exchangeScalar(kInt, value); }

void Archive::exchange(bool& value) {
  std::uint8_t byte = value;
  exchangeScalar(kBool, byte);
  value = byte != 0;
}

void Archive::exchange(std::u16string& value) {
  std::string_view const stored = exchangeItem(kText, bytesOf(value.data(), value.size()));
  if (!loading_) return;
  if (stored.size() % sizeof(char16_t) != 0) throw ArchiveError("The archive holds half a character.");
  value.resize(stored.size() / sizeof(char16_t));
  std::memcpy(value.data(), stored.data(), stored.size());
}

void Archive::exchangeCount(std::uint64_t& count) {
  exchangeScalar(kCount, count);
  if (loading_ && count > countChildren(unread_))
    throw ArchiveError("The archive holds fewer elements than it announces.");
}

std::unique_ptr<Archive> Archive::makeChild() const {
  return std::unique_ptr<Archive>(new Archive(loading_, tracker_, digest_));
}

void Archive::attach(Archive& child) {
  std::string_view const stored = exchangeItem(kChild, child.written_);
  if (loading_) child.unread_ = stored;
}

void Archive::finishLoading() {
  if (!unread_.empty()) throw ArchiveError("The archive holds more than was asked for.");
  if (Action const action = std::exchange(postLoadAction_, nullptr)) action();
}

}  // namespace tsexec::util::serialization
