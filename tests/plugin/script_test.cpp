#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "json/parse_result.hpp"
#include "json/writer.hpp"
#include "plugin/script/containers.hpp"
#include "tests/plugin/factories.hpp"
#include "tests/plugin/probe_library.hpp"
#include "tests/support/files.hpp"

namespace plugin::script {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::ThrowsMessage;

boost::shared_ptr<container> containerOf(std::string const& text, std::string const& directory = "") {
  return new_container(*parse_configuration(text, directory));
}

// The path from which the container's prototype tries to load its library, which does not exist.
std::string libraryPath(boost::shared_ptr<container> const& built) {
  try {
    return textOf(*built, "any");
  } catch (std::runtime_error const& error) {
    std::string const text = error.what();
    return text.substr(0, text.find(": "));
  }
}

std::string withPrototype(std::string const& reference, std::string const& variables = "{}") {
  return R"({"prototype": "p", "var": )" + variables + R"(, "import": {"p": )" + reference + "}}";
}

// Made before anything that the library sets up on first use, and so destroyed after it.
struct BuildsAtExit {
  ~BuildsAtExit() {
    if (armed) std::cerr << libraryPath(containerOf(withPrototype(R"("/${LIBTL}")")));
  }

  bool armed = false;
} buildsAtExit;

TEST(ScriptsDeathTest, StaticDestructorsMayBuildContainers) {
  containerOf(withPrototype(R"("/${LIBTL}")"));
  EXPECT_EXIT((buildsAtExit.armed = true, std::exit(0)), testing::ExitedWithCode(0), "/libtl$");
}

TEST(Configuration, HoldsWhatTheScriptSays) {
  auto const config = parse_configuration(R"({
    "var": {"b": "2", "": "empty", "a-1": "1", "b": "ignored"},  // in no order
    "import": {"e": {"export": {}}, "d": "x.jscfg ", "c": "x.JSCFG", "b": "${X}/x.jscfg", "a": ".jscfg"},
    "prototype": "a", "unknown": 5,
    "export": {"y": {"container": "a", "factory": "f", "cache": false},
               "x": {"container": "b", "factory": "g", "var": {"v": "w"}, "cache": true,
                     "primary-config": [1], "default-config": null}}
  } trailing text)",
                                          "dir");

  EXPECT_EQ(config->directory, "dir");
  EXPECT_TRUE(config->prototype.value() == "a");
  EXPECT_TRUE(config->variables.value() ==
              (variable_declaration_list{{"", "empty"}, {"a-1", "1"}, {"b", "2"}}));
  auto const inner = boost::get<boost::shared_ptr<configuration>>(config->imports.value().at(4).reference);
  EXPECT_TRUE(*config->imports == (container_import_list{{"a", config_file_reference{".jscfg"}},
                                                         {"b", config_file_reference{"${X}/x.jscfg"}},
                                                         {"c", shared_library_reference{"x.JSCFG"}},
                                                         {"d", shared_library_reference{"x.jscfg "}},
                                                         {"e", inner}}));
  EXPECT_TRUE(inner->exports.value().empty() && !inner->imports && inner->directory.empty());

  factory_export_declaration const& x = config->exports.value().at(0);
  factory_export_declaration const& y = config->exports->at(1);
  EXPECT_TRUE(x ==
              (factory_export_declaration{"x", variable_declaration_list{{"v", "w"}}, "b", "g", {}, {}, {}}));
  EXPECT_FALSE(x == y);
  EXPECT_EQ(json::serialize(boost::any_cast<json::Value>(x.primary_config.value())), "[1]");
  EXPECT_EQ(json::serialize(boost::any_cast<json::Value>(x.default_config.value())), "null");
  EXPECT_TRUE(boost::get<cache_once>(&x.cache));
  EXPECT_TRUE(boost::get<no_cache>(&y.cache) && !y.variables && !y.primary_config && !y.default_config);

  auto const empty = parse_configuration("[1]", "");
  EXPECT_TRUE(!empty->variables && !empty->imports && !empty->prototype && !empty->exports);
}

TEST(Scripts, FaultsHaveClearTexts) {
  std::pair<char const*, char const*> const cases[] = {
      {R"({"var": []})", "invalid conversion: json::Array to json::Object"},
      {R"({"var": {"a": 1}})", "invalid conversion: json::Number to json::String"},
      {R"({"var": {"1a": 1}})", "bad name string: '1a'"},
      {R"({"prototype": "a\n"})", "bad name string: 'a\n'"},
      {R"({"import": {"a": [5]}})", "Invalid container reference: [\n    5\n]"},
      {R"({"export": {"a": 5}})", "factory export declaration has no 'container' property: 5"},
      {R"({"export": {"a": {"container": 1}}})",
       "factory export declaration has no 'factory' property: {\n    \"container\":1\n}"},
      {R"({"export": {"a": {"container": "c", "factory": "f", "cache": 1}}})",
       "invalid conversion: json::Number to json::Boolean"},
      {R"({"export": {"a": {"container": "c", "factory": "f"}}})", "reference to undefined container: c"},
      {R"({"import": {"a": "${x.y}"}})", "bad name string: 'x.y'"},
      {R"({"import": {"b": "b.jscfg", "a": "a.jscfg"}})", "Could not open file: a.jscfg"},
  };
  for (auto const& fault : cases)
    EXPECT_THAT([&] { containerOf(fault.first); }, failsWith<std::runtime_error>(fault.second));

  EXPECT_THAT([] { containerOf("\n{}"); }, ThrowsMessage<json::ParserException>(HasSubstr("(E0008)")));
  EXPECT_THAT([] { load_container("/"); }, failsWith<std::runtime_error>("Could not open file: /"));
  TempFolder const folder;
  EXPECT_THROW(load_container(folder.write("a", "{}") + '\0' + ".jscfg"), std::runtime_error);
  EXPECT_THROW(textOf(*containerOf(R"({"prototype": "unknown"})"), "x"), plugin_not_found_error);
}

TEST(Variables, Expansion) {
  setenv("FROM_ENV", "env-${ARCH}", 1);
  setenv("ENV_LOOP", "${loop}", 1);
  setenv("a", "hidden", 1);
  variable_declaration_list const variables{
      {"a", "1"},           {"b", "${a}${a}"},       {"dollar", "$"},           {"rest", "{a}"},
      {"self", "x${self}"}, {"loop", "${ENV_LOOP}"}, {"edge", "{edge}$${edge}"}};
  variable_scope_chain const scope{&variables, &builtin_scope()};
  std::pair<char const*, char const*> const cases[] = {{"<${b}>", "<11>"},
                                                       {"${unknown}${}${a}${a", "${unknown}${}1${a"},
                                                       {"${FROM_ENV}/${LIBTL}", "env-archx64/libtl"},
                                                       {"${dollar}{a}", "1"},
                                                       {"x$${rest}", "x1"}};
  for (auto const& [text, expanded] : cases) EXPECT_EQ(expand_variables(text, scope), expanded);
  EXPECT_EQ(expand_variables("libfoo${LIB}", scope), map_library_name("foo"));
  for (char const* const text : {"${self}", "${loop}", "${edge}"}) {
    EXPECT_THAT([&] { expand_variables(text, scope); }, ThrowsMessage<std::runtime_error>(HasSubstr(text)));
  }
  EXPECT_EQ(expand_variables("${ARCH}", {nullptr, &builtin_scope()}), "${ARCH}");
}

TEST(Scripts, ResolvePathsInTheirOwnFolderAndScope) {
  EXPECT_EQ(libraryPath(containerOf(withPrototype(R"("bare")"))), "./bare");
  EXPECT_EQ(libraryPath(containerOf(withPrototype(R"("x/${ARCH}")"), "/dir")), "/dir/x/archx64");
  EXPECT_EQ(libraryPath(containerOf(withPrototype(R"("${root}x")", R"({"root": "/"})"), "/dir")), "/x");
  EXPECT_EQ(libraryPath(containerOf(withPrototype(withPrototype(R"("inline/x")")), "/dir")), "inline/x");

  TempFolder const folder;
  folder.write("sub/inner.jscfg", withPrototype(R"("${a}-${b}-${ARCH}-${own}")", R"({"a": "inner"})"));
  std::string const outer = folder.write(
      "outer.jscfg", withPrototype(R"("sub/${a}.jscfg")", R"({"a": "${c}", "b": "outer", "c": "inner"})"));
  EXPECT_EQ(libraryPath(load_container(outer)), folder / "sub/inner-outer-archx64-${own}");
  variable_declaration_list const own{{"own", "caller"}};
  variable_scope_chain const scope{&own};
  EXPECT_EQ(libraryPath(load_container(outer, &scope)), folder / "sub/inner-outer-${ARCH}-caller");
}

TEST(Scripts, ImportDepthIsBounded) {
  TempFolder const folder;
  auto const name = [](int i) { return std::to_string(i) + ".jscfg"; };
  for (int i = 0; i < 65; ++i) folder.write(name(i), withPrototype('"' + name(i + 1) + '"'));
  folder.write(name(65), "{}");
  EXPECT_NO_THROW(load_container(folder / name(1)));
  EXPECT_THAT([&] { load_container(folder / name(0)); },
              ThrowsMessage<std::runtime_error>(HasSubstr(folder / name(65))));

  std::string const self = folder / "self.jscfg";
  std::string script = '"' + self + '"';
  for (int i = 0; i < 250; ++i) script = withPrototype(script);
  folder.write("self.jscfg", script);
  EXPECT_THAT([&] { load_container(self); }, ThrowsMessage<std::runtime_error>(HasSubstr(self)));
}

TEST(Scripts, HandOutPlugInsThroughAnImportedScript) {
  TempFolder const folder;
  folder.write("sub/probes.jscfg", R"({
    "import": {"library": "${folder}/libprobeplugins${LIB}"},
    "prototype": "library",
    "export": {"fixed": {"container": "library", "factory": "echo", "primary-config": {"size": 2}}}
  })");
  setenv("folder", std::filesystem::path(probeLibrary()).parent_path().c_str(), 1);
  auto app = load_container(folder.write("app.jscfg", R"({
    "import": {"probes": "sub/probes.jscfg"},
    "export": {"name": {"container": "probes", "factory": "fixed", "primary-config": "outranked"},
               "greeter": {"container": "probes", "factory": "needs_name"},
               "open": {"container": "probes", "factory": "echo", "default-config": [1]},
               "shared": {"container": "probes", "factory": "echo", "cache": true}}
  })"));
  EXPECT_FALSE(isLoaded(probeLibrary()));

  EXPECT_EQ(textOf(*app, "greeter"), R"({"size":2})");
  EXPECT_EQ(textOf(*app, "open"), "[1]");
  EXPECT_EQ(textOf(*app, "open", boost::any(json::Value(5))), "5");
  EXPECT_THROW(textOf(*app, "echo"), plugin_not_found_error);
  EXPECT_FALSE(isLoaded(probeLibrary()));

  auto shared = acquire<std::string>(*app, "shared");
  EXPECT_EQ(shared, acquire<std::string>(*app, "shared"));
  app.reset();
  EXPECT_TRUE(isLoaded(probeLibrary()));
  EXPECT_EQ(*shared, "no config");
  shared.reset();
  EXPECT_FALSE(isLoaded(probeLibrary()));
}

}  // namespace
}  // namespace plugin::script
