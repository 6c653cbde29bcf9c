/*
 * Saves applications to bytes and loads them into others, comparing the plans, the digests and the
 * bytes themselves. Loading replaces what the target held, but a damaged archive must throw and
 * leave the target untouched. The digest is checked against a CRC-32 that Python computes over the
 * same content.
 */
#include "execplan/sampletime/continuous.hpp"
#include "platform/engine/executil/archive.hpp"
#include "tests/execplan/support.hpp"
#include "tests/support/python.hpp"

namespace tsexec::execspec::testing {

namespace stored = tsexec::util::serialization;

TEST(Storage, RestoresThePlanInEachMode) {
  for (TaskingMode const mode : {RMSSingleTasking, RMSMultiTasking, CustomTasking}) {
    Model const m(mode);
    for (double const period : {0.25, 0.5, 0.0}) m.rate(period);
    m.rate(0, 1);
    for (double const period : {1.0, 1.5}) m->registerRate(period, 0.25, m.task(u"längsam"));
    setContinuousVariableSampleTimeIndex(m->registerContinuousVariableSampleTime(m.source(u"v"), nullptr), 3);
    m->setLegacyBaseRatePriority(10);
    m->finalizeClockDomain(nullptr, 0, 1);

    // The target starts in another time advance mode and with a rate of its own, so anything that
    // loading fails to replace shows up below.
    Model const loaded(RMSSingleTasking, VariableStep);
    Handle const old = loaded.rate(7);
    stored::Digest saving, loading;
    std::string const bytes = stored::save(*m.app, &saving);
    stored::load(*loaded.app, bytes, &loading);
    EXPECT_EQ(loaded.plan(), m.plan());
    // 0.25 divides the periods 0.25, 0.5, 1 and 1.5 as well as the offset 0.25.
    EXPECT_EQ(loaded.clock()->resolution(), 0.25);
    EXPECT_EQ(loaded.clock()->taskingMode(), mode);
    EXPECT_EQ(loaded.clock()->tickCountDataTypeId(), 7);
    EXPECT_EQ(loaded->getTask(old), nullptr);
    EXPECT_EQ(saving.value(), loading.value());
    // Saving what was loaded must give the same bytes, so nothing stored is lost or reordered on
    // the way.
    EXPECT_EQ(stored::save(*loaded.app), bytes);
  }
}

TEST(Storage, LeavesOutRatesThatAreNotInTheTable) {
  Model const m, loaded;
  m.rate(1);
  // The table lists only rate 2. Rate 1 stays registered in m but is marked as missing from the
  // table.
  m->syncWithSampleTimeTable(tableOf({m.rate(2)}));
  EXPECT_FALSE(m->getTask(m.rate(1))->hasRateInTable());
  stored::load(*loaded.app, stored::save(*m.app));
  // Just the rate is left out: its task _task0 is still stored, now with nothing bound to it.
  EXPECT_EQ(loaded.plan(), "_task0@40; _task1@41 2");
}

TEST(Storage, FeedsTheDigest) {
  stored::Digest digest;
  stored::save(*Model(RMSSingleTasking).app, &digest);
  test::Python py;
  // The '<' formats are little-endian without padding, so '<iidi' packs 20 bytes. The order of the
  // pieces counts, as the checksum runs over them as one string.
  py.run(R"(
    import struct, zlib
    vector = b'std::vector<T,Allocator>'
    task = vector + struct.pack('<i', -2**31) + '_task0'.encode('utf-16le') + b'cisT'
    clock = struct.pack('<iidi', 0, 0, -1, -1) + task + vector + b'iidicT'
    whole = b'\0\0' + clock + b'cTT*std::unique_ptr<T, Deleter>'
  )");
  EXPECT_EQ(digest.value(), py.scalar<unsigned>("zlib.crc32(whole)"));
}

TEST(Storage, RefusesDamageAndKeepsTheApplication) {
  std::string const good = stored::save(*Model(RMSSingleTasking).app);
  auto const withByte = [&](std::size_t at, char value) {
    return std::string(good).replace(at, 1, 1, value);
  };
  // Finds the first element with this kind and size; its payload starts 9 bytes after the start of
  // the match.
  auto const payloadOf = [&](char kind, char size) { return good.find(std::string{kind, size, 0}) + 9; };
  std::vector<std::string> damaged{good + 'x', withByte(12, '?'), withByte(payloadOf('i', 4), 3),
                                   withByte(payloadOf('n', 8) + 6, 1), withByte(payloadOf('n', 8), 0)};
  // Adds each proper prefix, from the empty string to one byte short of the whole.
  for (std::size_t size = 0; size < good.size(); ++size) damaged.push_back(good.substr(0, size));

  Model const m;
  m.rate(2);
  for (std::string const& bytes : damaged) EXPECT_THROW(stored::load(*m.app, bytes), stored::ArchiveError);
  // One application took all the failed loads, so a single partial change would show here.
  EXPECT_EQ(m.plan(), "_task0 2");
}

}  // namespace tsexec::execspec::testing
