"""Turns the description of a message catalogue into a header and a source file.

usage: generate_catalog.py DESCRIPTION OUTPUT-FOLDER STEM

A description names its catalogue, then gives each key with its argument types and its English text:

    # A comment.
    catalog shop:orders
    noOrders = There are no orders.
    tooHeavy(text, int) = The parcel "{0}" weighs {1} kg,
        and an indented line continues the text.\\nThis starts a new line.

The types are `int` (long long), `string` (narrow) and `text` (narrow or UTF-16). The keys above become the
classes shop::orders::noOrders and shop::orders::tooHeavy. After `catalog shop:orders prefixed` they are
component_shop::catalog_orders::key_noOrders and so on, which leaves shop::orders free to be a namespace.
"""

import json
import re
import sys
from dataclasses import dataclass
from pathlib import Path

PARAMETER_TYPES = {"int": "long long", "string": "std::string const&", "text": "resource_core::Text const&"}
CATALOG_LINE = re.compile(r"catalog (\w+(?::\w+)*)( prefixed)?")
KEY_LINE = re.compile(r"(\w+)(?:\((.*?)\))? *= *(.*)")


@dataclass
class Message:
    key: str
    types: list
    text: str

    @property
    def parameters(self):
        return ", ".join(f"{PARAMETER_TYPES[kind]} arg{i}" for i, kind in enumerate(self.types))


@dataclass
class Catalog:
    name: str
    prefixed: bool
    messages: list

    @property
    def namespace(self):
        outer = "::".join(self.name.split(":")[:-1])
        return f"component_{outer}" if self.prefixed else outer

    @property
    def class_name(self):
        return ("catalog_" if self.prefixed else "") + self.name.split(":")[-1]

    def key_class(self, message):
        return ("key_" if self.prefixed else "") + message.key


def logical_lines(path):
    """The lines without comments, joined with their continuations."""
    text = re.sub(r"(?m)^#.*$", "", path.read_text(encoding="utf-8"))
    return [line.strip() for line in re.sub(r"\n[ \t]+(?=\S)", " ", text).splitlines() if line.strip()]


def parse_message(line):
    match = KEY_LINE.fullmatch(line)
    if not match:
        raise ValueError(f"not a message: {line}")
    key, types, text = match.groups()
    message = Message(key, re.findall(r"[^,\s]+", types or ""), text.replace("\\n", "\n"))
    if not set(message.types) <= PARAMETER_TYPES.keys():
        raise ValueError(f"{key} has an unknown argument type")
    if {int(n) for n in re.findall(r"\{(\d+)\}", text)} != set(range(len(message.types))):
        raise ValueError(f"the text of {key} must show each of its arguments, and no others")
    return message


def parse(path):
    first, *rest = logical_lines(path) or [""]
    match = CATALOG_LINE.fullmatch(first)
    if not match:
        raise ValueError("the first line must name the catalogue")
    catalog = Catalog(match[1], bool(match[2]), [parse_message(line) for line in rest])
    if len({message.key for message in catalog.messages}) != len(catalog.messages):
        raise ValueError("a key is given twice")
    return catalog


def literal(text):
    return json.dumps(text, ensure_ascii=False)


def in_namespace(name, body):
    return f"namespace {name} {{\n\n{body}\n}}  // namespace {name}\n" if name else body


def header(catalog):
    keys = "".join(
        f"""
  // {literal(message.text)}
  struct {catalog.key_class(message)} : resource_core::BaseMsgID {{
    {"explicit " if message.types else ""}{catalog.key_class(message)}({message.parameters});
  }};
"""
        for message in catalog.messages
    )
    body = f"""class VX_EXPORT {catalog.class_name} {{
 public:
  {catalog.class_name}();
{keys}
 private:
  std::string catalog_;
}};
"""
    return f"""#pragma once

#include "foundation/errors/message_id.hpp"
#include "platform/foundation/export.hpp"

{in_namespace(catalog.namespace, body)}"""


def constructor(catalog, message):
    name = catalog.key_class(message)
    stores = "".join(f"  store({i}, arg{i});\n" for i in range(len(message.types)))
    return f"""
{catalog.class_name}::{name}::{name}({message.parameters})
    : BaseMsgID(kCatalog, kKey_{message.key}, {len(message.types)}) {{
{stores}}}
"""


def source(catalog, stem):
    keys = "".join(f"std::string const kKey_{m.key} = {literal(m.key)};\n" for m in catalog.messages)
    texts = "".join(f"    {{kKey_{m.key}, {literal(m.text)}}},\n" for m in catalog.messages)
    body = f"{catalog.class_name}::{catalog.class_name}() : catalog_(kCatalog) {{}}\n"
    body += "".join(constructor(catalog, message) for message in catalog.messages)
    return f"""#include "{stem}.hpp"

#include "platform/foundation/message_texts.hpp"

namespace {{

std::string const kCatalog = {literal(catalog.name)};
{keys}
resource_core::CatalogTexts const kTexts(kCatalog, {{
{texts}}});

}}  // namespace

{in_namespace(catalog.namespace, body)}"""


def main(description, folder, stem):
    try:
        catalog = parse(Path(description))
    except ValueError as error:
        sys.exit(f"{description}: {error}")
    notice = f"// Generated from {Path(description).name}.\n"
    Path(folder, stem).parent.mkdir(parents=True, exist_ok=True)
    Path(folder, stem + ".hpp").write_text(notice + header(catalog), encoding="utf-8")
    Path(folder, stem + ".cpp").write_text(notice + source(catalog, stem), encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
