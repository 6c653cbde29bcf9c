// A plug-in library with one plug-in, "gain", whose configuration is {"factor": NUMBER}.

#include <boost/make_shared.hpp>

#include "examples/plugin/filter.hpp"
#include "json/value.hpp"
#include "plugin/library.hpp"

namespace {

class Gain : public Filter {
 public:
  explicit Gain(double factor) : factor_(factor) {}
  double apply(double sample) const override { return factor_ * sample; }

 private:
  double factor_;
};

struct GainFactory : plugin::factory_base {
  std::type_info const& instance_type() override { return typeid(Filter); }

  boost::shared_ptr<void> new_instance(plugin::optional_config const& config, plugin::container&) override {
    // Casting to a reference avoids a copy of the configuration, and throws if it holds anything
    // but a json::Value.
    auto const& settings = boost::any_cast<json::Value const&>(config.value());
    // The pointer is converted to Filter before it becomes a pointer to void, so that it matches
    // the type that instance_type reports.
    return boost::shared_ptr<Filter>(boost::make_shared<Gain>(json::cast<double>(settings["factor"])));
  }
};

}  // namespace

VX_EXPORT_PLUGIN(gain, GainFactory())
