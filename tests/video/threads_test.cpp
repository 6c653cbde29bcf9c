/*
 * Checks which thread framework work runs on, and what happens when a caller stops waiting for it.
 * The tests act as the main thread: they serve its queue while a body runs on another thread, or
 * leave it unserved so that waiting callers give up. An interceptor records the thread of each
 * operation and can stall or refuse it. A movie that can be detached from the main thread is read
 * on the caller's thread; otherwise its reads go through the main thread and can time out.
 */
#include <gmock/gmock.h>

#include <boost/thread/thread_only.hpp>
#include <future>

#include "media/video/qtkit/invoker.hpp"
#include "platform/media/video/qtkit/interceptor.hpp"
#include "platform/runtime/vrt/main_thread.hpp"
#include "tests/video/fixtures.hpp"

namespace test {
namespace {

using qtkit::Operation;
using qtkitplugin::QTInvoker;
using testing::StrEq;
using testing::ThrowsMessage;

struct Work : QTInvoker::Functor {
  explicit Work(std::function<void()> body) : body(std::move(body)) {}
  void operator()() override { body(); }
  std::function<void()> body;
};

void invoke(QTInvoker& invoker, std::function<void()> body) {
  // The work is destroyed as soon as invoke returns or throws, so the invoker must not touch it
  // after giving up on it.
  invoker.invoke(*std::make_unique<Work>(std::move(body)));
}

auto timesOut() {
  return ThrowsMessage<UnexpectedException>(StrEq("Timed out waiting for Thread to Process"));
}

class Threads : public testing::Test {
 protected:
  ~Threads() override {
    qtkit::setInterceptor({});
    QTInvoker::defaultTimeout = usualTimeout;
  }

  // Captured before the test body can change the static timeout, so that the destructor can put it
  // back.
  double const usualTimeout = QTInvoker::defaultTimeout;
  Plugin const plugin{"libqtkitreader"};
  TempFolder const folder;
};

TEST_F(Threads, WorkRunsOnTheRightThreadAndItsExceptionsComeBack) {
  EXPECT_EQ(usualTimeout, 45);
  vrt::serveDuring([] {
    QTInvoker invoker(false);
    try {
      invoke(invoker, [] { throw NoVideoOrAudioException(); });
      ADD_FAILURE();
    } catch (Exception const& failure) {
      // An exception that crosses over from the main thread arrives as the plain base type,
      // keeping only its message and identifier. Types outside that hierarchy, like the int below,
      // come back as they were.
      EXPECT_TRUE(typeid(failure) == typeid(Exception));
      EXPECT_STREQ(failure.what(), NoVideoOrAudioException().what());
      EXPECT_EQ(failure.identifier(), "NoVideoOrAudio");
    }
    EXPECT_THROW(invoke(invoker, [] { throw 7; }), int);

    std::vector<bool> onMain;
    for (bool const threadSafe : {false, true}) {
      invoker.setIsThreadSafe(threadSafe);
      invoke(invoker, [&] { onMain.push_back(vrt::isMainThread()); });
    }
    EXPECT_THAT(onMain, testing::ElementsAre(true, false));
    // The loop left the invoker thread-safe, so this work runs directly on the calling thread and
    // its exception keeps its own type.
    EXPECT_THROW(invoke(invoker, [] { throw NoVideoException(); }), NoVideoException);
  });
}

TEST_F(Threads, AbandonedWorkThatHasNotBegunIsSkipped) {
  // The main thread is blocked in join meanwhile, so nothing takes this work from the queue.
  auto const callUnserved = [] {
    QTInvoker invoker(false);
    invoke(invoker, [] { ADD_FAILURE(); });
  };
  boost::thread interrupted(
      [&] { EXPECT_THAT(callUnserved, ThrowsMessage<UnexpectedException>(StrEq("Thread interrupted"))); });
  // An interrupt sent before the thread starts to wait stays pending until its next interruption
  // point, so no delay is needed here.
  interrupted.interrupt();
  interrupted.join();
  QTInvoker::defaultTimeout = 0.9;
  std::thread([&] { EXPECT_THAT(callUnserved, timesOut()); }).join();
  // Serves what both callers left behind. Work that still ran now would reach ADD_FAILURE.
  vrt::servePending();
}

TEST_F(Threads, AnAbandonedReadLeavesTheDestinationAndTheNextReadAlone) {
  std::string const path = makeVideo(folder / "a.mov", 4, "-c:v qtrle");
  std::string const expected = decodeWithFfmpeg(path);
  std::atomic<int> images = 0;
  std::promise<void> abandoned;
  qtkit::setInterceptor([&](Operation operation) {
    // The third image holds up the main thread until the caller has timed out. The condition is
    // met once only, as a promise hands out its future a single time.
    if (operation == Operation::frameImage && ++images == 3) abandoned.get_future().wait();
    // Refusing the detach keeps the movie on the main thread, where a read can be abandoned.
    return operation != Operation::detach;
  });
  QTInvoker::defaultTimeout = 3;
  vrt::serveDuring([&] {
    auto const reader = open(plugin, path);
    std::string out(4 * kFrameBytes, '?');
    EXPECT_THAT([&] { reader->getFrameData(0, 3, bytesOf(out)); }, timesOut());
    // The main thread must be freed first, or the next read would time out as well.
    abandoned.set_value();
    EXPECT_TRUE(readRange(*reader, 2, 3) == expected.substr(2 * kFrameBytes));
    // Checked after the second read, when the abandoned one has had its chance to write late. Only
    // frame 0 had arrived before the timeout.
    EXPECT_TRUE(out == expected.substr(0, kFrameBytes) + std::string(3 * kFrameBytes, '?'));
  });
}

TEST_F(Threads, AMovieIsReadOnWhicheverThreadHasIt) {
  // FFmpeg's own decoding threads are opaque to ThreadSanitizer; it decodes qtrle without them.
#ifdef __SANITIZE_THREAD__
  std::string const path = makeVideo(folder / "a.mov", 10, "-c:v qtrle", 48, 34);
#else
  std::string const path =
      makeVideo(folder / "a.mov", 10, "-c:v libx264 -pix_fmt yuv420p -bf 2 -b_strategy 0", 48, 34);
#endif
  std::string const expected = decodeWithFfmpeg(path, 48, 34);
  for (bool const detaches : {true, false}) {
    std::atomic<bool> imageOnMain;
    qtkit::setInterceptor([&](Operation operation) {
      if (operation == Operation::frameImage) imageOnMain = vrt::isMainThread();
      // Opening and releasing belong to the main thread, whether or not the movie can be detached.
      EXPECT_TRUE(vrt::isMainThread() || (operation != Operation::open && operation != Operation::release));
      return operation != Operation::detach || detaches;
    });
    vrt::serveDuring([&] {
      expectFrames(*open(plugin, path), expected);
      CancelAtOnce handler;
      auto const reader = open(plugin, path, &handler);
      // Cancelling takes effect only for a detached movie. One kept on the main thread delivers
      // the whole range despite the handler.
      if (detaches) {
        EXPECT_THROW(readRange(*reader, 0, 9), ReadCancelledException);
      } else {
        EXPECT_TRUE(readRange(*reader, 0, 9) == expected);
      }
      EXPECT_EQ(imageOnMain, !detaches);
    });
  }
}

TEST_F(Threads, AFailedAttachIsUndone) {
  std::string const path = makeVideo(folder / "a.mov", 2, "-c:v qtrle");
  using Step = std::pair<Operation, bool>;
  std::vector<Step> steps;
  qtkit::setInterceptor([&](Operation operation) {
    steps.emplace_back(operation, vrt::isMainThread());
    // Attaching fails on the caller's thread but works on the main thread, so the movie can be
    // taken back there.
    return operation != Operation::attach || vrt::isMainThread();
  });
  EXPECT_THROW(vrt::serveDuring([&] { open(plugin, path); }), InitializationFailedException);

  // After the refused attach the caller leaves the thread state it had entered, and the movie is
  // attached to the main thread again before being released there.
  EXPECT_EQ(steps, (std::vector<Step>{{Operation::open, true},
                                      {Operation::detach, true},
                                      {Operation::enterThread, false},
                                      {Operation::attach, false},
                                      {Operation::exitThread, false},
                                      {Operation::attach, true},
                                      {Operation::release, true}}));
}

}  // namespace
}  // namespace test
