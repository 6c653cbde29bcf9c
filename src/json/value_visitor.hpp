// The visitor behind json::Serializer: writes the values of one nesting level.

#pragma once

#include <string>

#include "json/buffered_output.hpp"
#include "json/value.hpp"

namespace json {

class VX_EXPORT SerializeValueVisitor : public boost::static_visitor<> {
 public:
  SerializeValueVisitor(BufferedOutput& output, bool pretty, int level = 0)
      : output_(&output), pretty_(pretty), level_(level) {}

  void operator()(Undefined) const {}
  void operator()(Null) const { output_->put("null"); }
  void operator()(bool boolean) const { output_->put(boolean ? "true" : "false"); }
  void operator()(double number) const { output_->put(number); }
  void operator()(std::string const& text) const;
  void operator()(Array const& items) const;
  void operator()(Object const& members) const;

  void write_value(Value const& value) const;
  void write_property(Object::value_type const& member) const;
  // One byte of a string, from 0 to 255.
  void write_char(int byte) const;

  // What stands between a pair of brackets. Calls write_entry(visitor of the next level, entry).
  template <class Iter, class WriteEntry>
  void write_list(Iter const begin, Iter const end, WriteEntry write_entry) const {
    SerializeValueVisitor const inner(*output_, pretty_, level_ + 1);
    for (Iter entry = begin; entry != end; ++entry) {
      if (entry != begin) output_->put(',');
      if (pretty_) {
        output_->end_line();
        inner.indent();
      }
      write_entry(inner, *entry);
    }
    if (!pretty_) return;
    if (begin != end) output_->end_line();
    indent();
  }

 private:
  void indent() const;

  BufferedOutput* output_;
  bool pretty_;
  int level_;
};

}  // namespace json
