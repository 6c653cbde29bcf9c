// Builds a document, prints it, reads one back, and shows how a syntax error is reported.

#include <iostream>

#include "json/builders.hpp"
#include "json/parser.hpp"
#include "json/writer.hpp"

int main() {
  using json::Element;
  using json::Property;

  json::Value const figure =
      (Property("title") = "Pressure", Property("size") = (Element(640), Element(480)));
  std::cout << json::serialize(figure) << '\n' << json::pretty_print(figure) << '\n';

  json::Value const settings = json::parse_text(R"({"gain": 2.5 /* dB */})", /*comments=*/true);
  std::cout << "gain = " << json::cast<double>(settings["gain"]) << '\n';

  std::cout << "A text without its comma, to show the error:\n";
  try {
    json::parse_text(R"({"gain": 2.5 "unit": "dB"})");
  } catch (json::ParserException const& error) {
    std::cout << error.what() << '\n';
  }
}
