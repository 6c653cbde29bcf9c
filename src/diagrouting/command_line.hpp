// The receiver of the records that are not for the viewer.

#pragma once

#include <boost/function/function1.hpp>
#include <utility>

#include "diagrouting/receiver.hpp"

namespace diagrouting::utils {

class VX_EXPORT CommandLineMessageProcessor : public interception::MVInterceptor {
 public:
  using TestListener = boost::function<void(MessageRecordDataUC const&)>;

  // Reports a warning as the engine's warning, shows an error without raising it, and prints any other
  // message as a line of the console's output. The records of stages are not shown.
  void processMessage(MessageRecordDataUC const& record) override;

  void closeModel(std::u16string const&) override {}
  void modelRename(std::u16string const&, std::u16string const&) override {}

  // While its status is on, the one test listener sees every record before it is shown.
  void registerCLTestListener(TestListener listener) { testListener_ = std::move(listener); }
  void setTestListenerStatus(bool on) { testListenerOn_ = on; }
  void notifyTestListeners(MessageRecordDataUC const& record) const;

 private:
  bool testListenerOn_ = false;
  TestListener testListener_;
};

}  // namespace diagrouting::utils
