// The interfaces of those who receive records. They are called before the record's sender goes on, and what
// they throw reaches that sender.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diagrouting/fwd.hpp"
#include "platform/foundation/export.hpp"

namespace diagrouting::interception {

// Takes records away from a sink: see interception.hpp.
class VX_EXPORT InterceptorCb {
 public:
  virtual ~InterceptorCb() = 0;
  virtual void intercept(MessageRecordDataUC const& record) = 0;
};

// Watches the records of an MVInterceptor.
class VX_EXPORT MVInterceptorListner {
 public:
  virtual ~MVInterceptorListner();
  virtual void listen(MessageRecordDataUC const& record) = 0;
};

// Where a sink's records end unless they are intercepted: the viewer, or the command line.
class VX_EXPORT MVInterceptor : public InterceptorCb {
 public:
  // Passes the record to the listeners, the oldest first, and then to processMessage.
  void intercept(MessageRecordDataUC const& record) override;

  virtual void processMessage(MessageRecordDataUC const& record) = 0;
  virtual void closeModel(std::u16string const& modelName) = 0;
  virtual void modelRename(std::u16string const& oldName, std::u16string const& newName) = 0;

  // It listens until it is destroyed.
  void registerListener(std::weak_ptr<MVInterceptorListner> listener);

 private:
  std::vector<std::weak_ptr<MVInterceptorListner>> listeners_;
};

}  // namespace diagrouting::interception
