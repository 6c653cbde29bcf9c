// The actions that a message offers, which a viewer runs when the user asks.

#pragma once

#include <boost/function/function0.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagrouting/shared_array.hpp"

namespace diagrouting::intf {

class VX_EXPORT DVCallback {
 public:
  enum class Type { OpenFcn = 1 };

  virtual ~DVCallback();
  virtual Type const& type() const = 0;
  // Answers whether the action succeeded.
  virtual bool operator()() = 0;
  virtual utils::SharedQxArrPtr getResult() const { return {}; }
};

using DVCallbackList = std::vector<std::shared_ptr<DVCallback>>;

// Opens what the message is about.
class VX_EXPORT DVOpenFcnCallback : public DVCallback {
 public:
  explicit DVOpenFcnCallback(boost::function<void()> function) : function_(std::move(function)) {}

  Type const& type() const override;
  // False if the function is empty or throws.
  bool operator()() override;

  // The interpreter command that the function stands for, if any.
  void setMCallback(std::string command) { command_ = std::move(command); }
  std::string const& getMCallback() const { return command_; }

 private:
  boost::function<void()> function_;
  std::string command_;
};

// Has the interpreter evaluate the command. Its error is thrown as a VExceptionEnvelope.
VX_EXPORT void mCallbackWrapper(std::string const& command);

}  // namespace diagrouting::intf
