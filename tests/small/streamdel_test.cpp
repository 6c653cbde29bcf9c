/*
 * Checks the bundle that destroys the random stream whose key an object keeps in its StreamID
 * property and then sets that key to zero. The streams live in knownRandstreams, a table shared by
 * the process, so the tests insert a stream there, call the bundle and look at table, object and
 * destructor count. The last test covers the exception for a missing resource.
 */
#include <cstdint>
#include <memory>

#include "platform/arrays/property_object.hpp"
#include "platform/randstreams/exceptions.hpp"
#include "platform/randstreams/randstream.hpp"
#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

namespace {

using matrix::scalar;
using test::sameArray;

// Counts its destructions in a variable of the fixture, which therefore has to outlive the stream.
class ObservedStream : public randstream {
 public:
  explicit ObservedStream(int& destructions) : destructions_(destructions) {}
  ~ObservedStream() override { ++destructions_; }

 private:
  int& destructions_;
};

test::Array objectWith(char const* property, test::ArrayRef value) {
  auto const object = std::make_shared<matrix::PropertyObject>("Stream");
  // The property gets its own copy, so the caller's value stays unchanged for later comparison.
  object->addProperty(property, matrix::adopt(qxDuplicateArray(value.array)));
  return matrix::adopt(qxCreateObjectScalar(object));
}

test::Array streamIdOf(test::Array const& object) {
  return matrix::adopt(qxGetProperty(object.get(), 0, "StreamID"));
}

class StreamRelease : public testing::Test {
 protected:
  // Takes out a stream that the test has left in the table, while the counter it refers to still
  // exists. After most tests the key is already gone, and the call must then do nothing.
  ~StreamRelease() override { knownRandstreams.release(knownRandstreams.find(key)); }

  runtime::Bundle release{"streamdelext"};
  // Declared before `key`, whose initializer creates a stream that refers to it.
  int destructions = 0;
  std::uint64_t const key = knownRandstreams.insert(std::make_unique<ObservedStream>(destructions));
};

TEST_F(StreamRelease, DestroysTheStreamOnceAndClearsOnlyItsKey) {
  auto const object = objectWith("StreamID", matrix::row<std::uint64_t>({key, 7}));
  auto const handle = knownRandstreams.find(key);
  // The first call destroys the stream and zeroes the first element, leaving the 7 beside it. The
  // second finds a key of 0 and must change nothing.
  for (int call = 0; call < 2; ++call) {
    release.call(0, {object});
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(knownRandstreams.deref(handle), nullptr);
    EXPECT_TRUE(sameArray(streamIdOf(object), matrix::row<std::uint64_t>({0, 7})));
  }
}

TEST_F(StreamRelease, AStaleKeyStaysAndReachesNoLaterStream) {
  auto const stale = objectWith("StreamID", scalar(key));
  // Releases the stream through another object, so that `stale` keeps a key that no longer leads
  // anywhere. The stream inserted next must not be found under it, and a key that frees nothing is
  // not cleared.
  release.call(0, {objectWith("StreamID", scalar(key))});
  auto const later = knownRandstreams.insert(std::make_unique<randstream>());
  release.call(0, {stale});
  EXPECT_TRUE(sameArray(streamIdOf(stale), scalar(key)));
  EXPECT_NE(knownRandstreams.release(knownRandstreams.find(later)), nullptr);
}

TEST_F(StreamRelease, AValueOfFewerThanEightBytesIsNoStream) {
  // The key cut to four bytes, an empty array and a cell around the key are all ignored without an
  // error, as are an object lacking the property and an input that is no object.
  for (auto const& value : {scalar(static_cast<std::uint32_t>(key)), test::array<std::uint64_t>({0, 0}),
                            test::cell({scalar(key)})}) {
    auto const object = objectWith("StreamID", value);
    release.call(0, {object});
    EXPECT_TRUE(sameArray(streamIdOf(object), value));
  }
  release.call(0, {objectWith("Other", scalar(key))});
  release.call(0, {scalar(key)});
  EXPECT_EQ(destructions, 0);
}

TEST_F(StreamRelease, ChecksTheOutputCountFirst) {
  // Both counts are wrong here, and the output count is the one reported.
  EXPECT_ERROR_ID(release.call(1, {}), "Vexor:legacy_two_part:maxlhs");
  EXPECT_ERROR_ID(release.call(0, {}), "Vexor:legacy_two_part:minrhs");
  EXPECT_ERROR_ID(release.call(0, {scalar(1), scalar(2)}), "Vexor:legacy_two_part:maxrhs");
}

TEST(NullResourceException, CopiesKeepTheClassIdentifierAndText) {
  using vxutil::contextmgr::NullResourceException;
  NullResourceException error;
  // The copy must be independent: the changes to `error` that follow may not reach it. It must
  // also keep its class when rethrown through the base pointer, or handlers for
  // NullResourceException would miss it.
  std::unique_ptr<Tandrel::System::SimpleException const> const copy(error.clone());
  error.SetID("other:id");
  error.SetMessageTxt("Other");

  EXPECT_THROW(copy->rethrow(), NullResourceException);
  auto const raised = test::errorOf([&] { copy->rethrow(); });
  EXPECT_EQ(raised.id, "vxutil:contextmgr:null");
  EXPECT_EQ(raised.text, "Unable to access null resource");
  EXPECT_EQ(error.GetID(), "other:id");
  EXPECT_STREQ(error.what(), "Other");
}

}  // namespace
