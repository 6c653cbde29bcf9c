// Defines the value class bank.Account, then uses it by name as the interpreter would, and shows the error
// that a value of the wrong type gets.

#include <iostream>

#include "platform/foundation/exceptions.hpp"
#include "platform/objects/vcos.hpp"
#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"

namespace {

using namespace vcos;

// The native data is the double that Account::allocateInstance or copyInstance made for this
// object. Returning a reference lets the property and the constructor read and write that one
// number; it is valid only while the object lives.
double& balanceOf(COSInterface* account) {
  return *static_cast<double*>(account->getNativeData("bank.Account"));
}

class Balance : public COSPropInfo {
  char const* getName() const override { return "Balance"; }
  // The declared type has to agree with setValue, which reads the value as a double.
  COSDataTypePtr getDataType() const override { return COSDataTypePtr("double scalar"); }
  COSValue getValue(COSInterface* account) const override { return COSValue::of(balanceOf(account)); }
  void setValue(COSInterface* account, COSValue value) const override {
    balanceOf(account) = value.as<double>();
  }
};

// The signature is built once and kept as a member, because getMethodSignature hands out a pointer
// to it.
class Constructor : public COSMethodInfo {
 public:
  Constructor() {
    signature_.addInput("double scalar", "Deposit");
    signature_.addOutput("bank.Account");
  }

  char const* getName() const override { return "Account"; }
  COSMethodSignature const* getMethodSignature() const override { return &signature_; }
  // The output already holds an Account when this runs, so only its balance is overwritten with
  // the deposit. The indices rely on the one input and one output declared in the signature.
  void invoke(COSClient const*, int&, COSValue* outputs, int, COSValue const* inputs) const override {
    balanceOf(omGetArrayElement(outputs[0].array(), 0).get()) = inputs[0].as<double>();
  }

 private:
  COSMethodSignature signature_;
};

// Each object owns one double on the heap, created with new in allocateInstance or copyInstance
// and freed in deallocateInstance. The three must keep using the same type.
class Account : public COSClassInfo {
  char const* getName() const override { return "Account"; }
  void initializeClass(COSClass* account, COSClient const*) override {
    account->addMethod(std::make_unique<Constructor>());
    account->addProperty(std::make_unique<Balance>());
  }
  void* allocateInstance(COSInterface*) override { return new double(0); }
  void deallocateInstance(COSInterface*, void* balance) override { delete static_cast<double*>(balance); }
  bool isHandleClass() const override { return false; }
  // A fresh double per copy keeps objects independent: setting the copy to 250.5 leaves the
  // original at 100.
  void* copyInstance(void const* balance) override {
    return new double(*static_cast<double const*>(balance));
  }
};

}  // namespace

int main() {
  // The class has to be registered before the call below can find it by name.
  omGetGlobalPackage("bank")->addClass(std::make_unique<Account>());

  auto const original = runtime::call("bank.Account", {matrix::scalar(100)});
  auto copy = matrix::adopt(qxDuplicateArray(original.get()));
  runtime::setProperty(copy, "Balance", matrix::scalar(250.5));
  std::cout << "original: " << qxGetScalar(runtime::getProperty(original, "Balance").get()) << '\n'
            << "copy: " << qxGetScalar(runtime::getProperty(copy, "Balance").get()) << '\n';

  std::cout << "A balance of text, refused on purpose:\n";
  try {
    runtime::setProperty(copy, "Balance", matrix::text("plenty"));
  } catch (fl::except::IUserException const& error) {
    std::cout << error.GetID() << ": " << error.what() << '\n';
  }
}
