// How other libraries adjust records on their way to the viewer.

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagrouting/messaging_util.hpp"

namespace diagrouting::processing {

// The four attributes of a record that a processor may change.
class MessageMetaData {
 public:
  using Severity = intf::TesselMessagingUtil::Severity;

  MessageMetaData(Severity severity, std::u16string modelName, std::u16string component,
                  std::u16string category)
      : severity_(severity),
        modelName_(std::move(modelName)),
        component_(std::move(component)),
        category_(std::move(category)) {}

  Severity const& severity() const { return severity_; }
  std::u16string const& modelName() const { return modelName_; }
  std::u16string const& component() const { return component_; }
  std::u16string const& category() const { return category_; }

  void setSeverity(Severity severity) { severity_ = severity; }
  void setModelName(std::u16string const& modelName) { modelName_ = modelName; }
  void setComponent(std::u16string const& component) { component_ = component; }
  void setCategory(std::u16string const& category) { category_ = category; }

 private:
  Severity severity_;
  std::u16string modelName_;
  std::u16string component_;
  std::u16string category_;
};

// Sees each record that its sender marked for the UI, those of stages too.
class VX_EXPORT Processor {
 public:
  virtual ~Processor() = 0;
  virtual void process(MessageMetaData& metaData) = 0;
};

class VX_EXPORT ProcessorManager {
 public:
  // The caller keeps the processor alive, and ends its work by destroying it.
  static void registerProcessor(std::shared_ptr<Processor> const& processor);
  // A processor that is gone counts until the next `process`.
  static bool isActive();
  // Calls the processors, the newest first. One that is registered meanwhile is not called.
  static void process(MessageMetaData& metaData);

 private:
  static std::vector<std::weak_ptr<Processor>>& s_processorList();
};

}  // namespace diagrouting::processing
