// Text as values.
//
// Every function takes random-access iterators over char and reads one value that starts exactly at the
// position: no space is skipped before it, and nothing after it is looked at. On success the position is just
// past the value. On failure it is where the fault was found, and the target is unchanged. With `comments`,
// line and block comments count as space inside arrays and objects.

#pragma once

#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "json/parse_result.hpp"
#include "json/tokens.hpp"
#include "json/value.hpp"

namespace json {

// An array or object inside this many others fails just past its opening bracket, as if it were not closed.
inline constexpr int kMaxNesting = 512;

namespace detail {

// A stack whose entries never move and whose blocks are kept until it is destroyed. So a long array costs no
// copying as it grows, and arrays that open and close in turn cost no allocation each time.
template <class T>
class Stack {
 public:
  std::size_t size() const { return size_; }

  T& operator[](std::size_t index) { return blocks_[index / kBlock][index % kBlock]; }

  template <class Content>
  void push(Content&& content) {
    if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
    (*this)[size_++] = std::forward<Content>(content);
  }

  // Releases the content of the entries from `size` on.
  void truncate(std::size_t size) {
    while (size_ > size) (*this)[--size_] = T();
  }

 private:
  static constexpr std::size_t kBlock = 256;

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

// One run of the recursive descent. Each `read` fills a new, empty target, which is of no use after a
// failure.
template <class Iter>
class Reader {
 public:
  Reader(Iter& position, Iter const& end, bool comments)
      : position_(position), end_(end), comments_(comments) {}

  // Reads a T and, only if that succeeds, hands it to `store`. The content goes straight to where it will
  // stay, because each move of a Value that holds an array or object allocates.
  template <class T, class Store>
  ParseResult read_as(Store const& store) {
    T content{};
    if (auto const failure = read(content)) return failure;
    store(std::move(content));
    return kParseOk;
  }

  // The result is that of the kind that gets farthest, and the string's if none gets anywhere. Only one kind
  // can get past any first character, and a word moves only when it is complete.
  template <class Store>
  ParseResult read_value(Store const& store) {
    if (position_ == end_) return kUnexpectedEnd;
    switch (char const first = *position_) {
      case '{': return read_as<Object>(store);
      case '[': return read_as<Array>(store);
      case 't':
      case 'f': return read_as<bool>(store) == kParseOk ? kParseOk : kExpectedOpeningQuote;
      case 'n': return read_as<Null>(store) == kParseOk ? kParseOk : kExpectedOpeningQuote;
      default: return first == '-' || is_digit(first) ? read_as<double>(store) : read_as<std::string>(store);
    }
  }

  ParseResult read(Null const&) { return match_word(position_, end_, "null", kExpectedNull); }

 private:
  // Unlike a Value, this moves without allocating.
  using Content = std::variant<Null, bool, double, std::string, Array, Object>;

  struct Brackets {
    char open;
    char close;
    ParseResult not_opened;
    ParseResult not_closed;
  };

  ParseResult read(bool& boolean) {
    boolean = position_ != end_ && *position_ == 't';
    return match_word(position_, end_, boolean ? "true" : "false", kExpectedBoolean);
  }

  ParseResult read(double& number) {
    Iter const first = position_;
    if (auto const failure = match_number(position_, end_)) return failure;
    number = to_number(first, position_);
    return kParseOk;
  }

  ParseResult read(std::string& text) { return read_string(text, position_, end_); }

  // The items become Values only when their number is known. A growing vector of Values would copy their
  // whole trees, since moving one can throw, and parsing would be quadratic in the depth.
  ParseResult read(Array& items) {
    std::size_t const first = open_items_.size();
    auto const append = [this](auto&& content) {
      open_items_.push(std::forward<decltype(content)>(content));
    };
    auto const failure = read_list({'[', ']', kExpectedOpeningBracket, kExpectedClosingBracket},
                                   [&] { return read_value(append); });
    if (failure) return failure;
    items.reserve(open_items_.size() - first);
    for (std::size_t item = first; item < open_items_.size(); ++item) {
      std::visit([&](auto& content) { items.emplace_back(std::move(content)); }, open_items_[item]);
    }
    open_items_.truncate(first);
    return kParseOk;
  }

  ParseResult read(Object& members) {
    return read_list({'{', '}', kExpectedOpeningBrace, kExpectedClosingBrace},
                     [&] { return read_member(members); });
  }

  // Of several members with one name, the first is kept.
  ParseResult read_member(Object& members) {
    std::string name;
    if (auto const failure = read(name)) return failure;
    skip_space();
    if (auto const failure = expect(position_, end_, ':', kExpectedColon)) return failure;
    skip_space();
    return read_value([&](auto&& content) {
      members.try_emplace(std::move(name), std::forward<decltype(content)>(content));
    });
  }

  template <class ReadEntry>
  ParseResult read_list(Brackets const& brackets, ReadEntry read_entry) {
    if (auto const failure = expect(position_, end_, brackets.open, brackets.not_opened)) return failure;
    if (depth_ == kMaxNesting) return brackets.not_closed;
    skip_space();
    if (accept(position_, end_, brackets.close)) return kParseOk;

    ++depth_;
    do {
      skip_space();
      if (auto const failure = read_entry()) return failure;
      skip_space();
    } while (accept(position_, end_, ','));
    --depth_;
    return expect(position_, end_, brackets.close, brackets.not_closed);
  }

  void skip_space() { parse_space(position_, end_, comments_); }

  Iter& position_;
  Iter const end_;
  bool const comments_;
  int depth_ = 0;
  Stack<Content> open_items_;  // of all arrays that are not closed yet, the outermost first
};

template <class Target>
auto assign_to(Target& target) {
  return [&target](auto&& content) { target = std::forward<decltype(content)>(content); };
}

template <class T, class... Kinds>
concept one_of = (std::same_as<T, Kinds> || ...);

}  // namespace detail

// A value of any kind. Text that starts no value, a misspelt word included, gives kExpectedOpeningQuote.
template <class Iter>
ParseResult parse(Value& value, Iter& position, Iter const& end, bool comments) {
  return detail::Reader<Iter>(position, end, comments).read_value(detail::assign_to(value));
}

// A value of the kind T: std::string, double, Object, Array, bool or Null.
template <class T, class Iter>
ParseResult try_parse(Value& value, Iter& position, Iter const& end, bool comments) {
  return detail::Reader<Iter>(position, end, comments).template read_as<T>(detail::assign_to(value));
}

// Content of the target's kind.
template <detail::one_of<bool, double, std::string, Object> T, class Iter>
ParseResult parse(T& content, Iter& position, Iter const& end, bool comments) {
  return detail::Reader<Iter>(position, end, comments).template read_as<T>(detail::assign_to(content));
}

template <std::same_as<Value> Item, class Iter>
ParseResult parse(std::vector<Item>& items, Iter& position, Iter const& end, bool comments) {
  return detail::Reader<Iter>(position, end, comments).template read_as<Array>(detail::assign_to(items));
}

template <class Iter>
ParseResult parse(Null const& null, Iter& position, Iter const& end, bool comments) {
  return detail::Reader<Iter>(position, end, comments).read(null);
}

// The value at the start of the text, whatever follows it. Throws ParserException.
inline Value parse_text(std::string const& text, bool comments = false) {
  Value value;
  auto position = text.begin();
  if (auto const failure = parse(value, position, text.end(), comments)) {
    throw ParserException(ParserException::format_message(text.begin(), position, text.end(), failure,
                                                          get_parse_result_description(failure)),
                          failure);
  }
  return value;
}

}  // namespace json
