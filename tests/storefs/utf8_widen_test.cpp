// The widening of UTF-8, by windows where this machine has them and one character at a time, against
// Python's decoding and the stream's own decoder. The channel's tests cover the characters that the end of a
// block cuts.

#include <gmock/gmock.h>

#include <random>
#include <span>
#include <utility>

#include "platform/foundation/stream_codecvt.hpp"
#include "storefs/fileutils/utf8_widen.hpp"
#include "tests/storefs/utf8_edges.hpp"
#include "tests/support/python.hpp"

namespace {

namespace utf8 = storefs::fileutils::utf8;

struct Widened {
  std::size_t taken;
  std::u16string units;
  bool operator==(Widened const&) const = default;
};

// The copies of the widening: for any piece, for pieces shorter than `utf8::kShortPiece` bytes, for pieces
// shorter than `utf8::kTwoWindows`, for long pieces, whose runs of ASCII are tested from the byte after the
// window that begins them, and for long pieces of ASCII with random bytes, which widen windows of lone
// malformed bytes whole.
enum class Copy { kAny, kShort, kTwoWindows, kAfterWindow, kLone };

// Widens into room for `room` units, and checks that nothing is written beyond it.
template <bool kWindows, Copy kCopy = Copy::kAny>
Widened widen(std::string_view bytes, std::size_t room, utf8::History history = {}) {
  constexpr char16_t kUntouched = u'\xFDFD';
  std::u16string buffer(room + 32, kUntouched);
  char const* in = bytes.data();
  char16_t* out = buffer.data();
  char const* const end = bytes.data() + bytes.size();
  if constexpr (kCopy == Copy::kTwoWindows) {
    utf8::widenTwoWindows<kWindows>(in, end, out, buffer.data() + room);
  } else {
    utf8::widen<kWindows, kCopy == Copy::kShort, kCopy == Copy::kAfterWindow || kCopy == Copy::kLone,
                kCopy == Copy::kLone>(in, end, out, buffer.data() + room, history);
  }
  EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(room), buffer.end(),
                          [](char16_t unit) { return unit == kUntouched; }));
  return {static_cast<std::size_t>(in - bytes.data()), std::u16string(buffer.data(), out)};
}

// Runs of one length of character, as windows meet them, between ASCII, characters at the edges of each
// length's range, and the sequences just beyond those edges.
auto const& kOthers = test::kUtf8Edges;
char const* const kRuns[] = {"a", "ж", "\xDF\xBF", "中", "\xEF\xBF\xBF", "\xE0\xA0\x80"};

std::string mixture(std::mt19937& random, std::size_t size) {
  auto const& others = kOthers;
  auto const& runs = kRuns;
  std::string bytes;
  while (bytes.size() < size) {
    switch (random() % 4) {
      case 0:
        for (auto n = random() % 24; n > 0; --n) bytes += static_cast<char>(' ' + random() % 95);
        break;
      case 1:
        for (auto n = random() % 24; n > 0; --n) bytes += runs[random() % std::size(runs)];
        break;
      case 2:
        for (auto n = random() % 12, run = random() % std::size(runs); n > 0; --n) bytes += runs[run];
        break;
      default: bytes += others[random() % std::size(others)];
    }
  }
  return bytes;
}

class Widening : public testing::Test {
 protected:
  // For each start, what Python makes of the many bytes that a few windows take, but for a character that
  // their end cuts.
  void expectPythons(std::string const& bytes) {
    constexpr std::size_t kReach = 200;
    py.set("data", bytes);
    py.run("reach = " + std::to_string(kReach));
    py.run(R"(
        import re
        data = data.tobytes()
        def cut(chunk):  # the bytes at the end that begin a character, and no more
            for k in (3, 2, 1):
                try:
                    chunk[-k:].decode()
                except UnicodeDecodeError as e:
                    if e.start == 0 and e.reason == 'unexpected end of data':
                        return k
            return 0
        def widened(s):
            chunk = data[s:s + reach]
            whole = chunk[:len(chunk) - cut(chunk)]
            return re.sub('[\U00010000-\U0010FFFF]', '\x1a', whole.decode(errors='replace')), s + len(whole)
        results = [widened(s) for s in range(len(data))]
        ends = [end for _, end in results]
        units = np.frombuffer(''.join(text + '|' for text, _ in results).encode('utf-16-le'), dtype='u2')
    )");
    std::vector<double> const ends = py.get<double>("ends");
    std::vector<std::uint16_t> const expected = py.get<std::uint16_t>("units");
    std::u16string const units(expected.begin(), expected.end());
    std::u16string windows;
    std::u16string single;
    for (std::size_t start = 0; start < bytes.size(); ++start) {
      std::string_view const rest = std::string_view(bytes).substr(start, kReach);
      for (auto const& [result, joined] : {std::pair{widen<true>(rest, rest.size()), &windows},
                                           std::pair{widen<false>(rest, rest.size()), &single}}) {
        EXPECT_EQ(static_cast<double>(start + result.taken), ends[start]) << start;
        *joined += result.units + u'|';
      }
    }
    EXPECT_TRUE(windows == units);
    EXPECT_TRUE(single == units);
  }

  test::Python py;
};

TEST_F(Widening, GivesWhatPythonGivesAndStopsOnlyAtACharacterThatTheEndCuts) {
  std::mt19937 random(34);
  expectPythons(mixture(random, 2500));
  // Each of the others at each place of a window, after each kind of run.
  std::string each;
  for (char const* other : kOthers) {
    for (char const* run : kRuns) {
      for (int before = 0; before < 6; ++before) {
        for (int i = 0; i < before; ++i) each += run;
        each += other;
        each += "0123456789abcdef";
      }
    }
  }
  expectPythons(each);
  // Without faults, whole windows of each kind.
  std::string clean;
  for (char const* run : {"abc", "жзи", "é€", "中文字", "a中b", "\U0001F600x"}) {
    for (std::size_t i = 0; i < 40; ++i) clean += run;
  }
  expectPythons(clean);
  // Runs of ASCII of every length up to a few steps of the ASCII loop, each ended by a longer character, so
  // that a run ends at every byte of a step.
  std::string runs;
  for (std::size_t length = 0; length <= 70; ++length)
    runs += std::string(length, 'a') + kRuns[1 + length % 5];
  expectPythons(runs);
  // Malformed bytes that are characters of their own, between ASCII: continuation bytes, or lead bytes.
  for (std::string_view const lone : {"\x80\xBF", "\xC0\xC3\xE0\xED\xF0\xF4\xF5\xFF"}) {
    std::string bytes;
    while (bytes.size() < 600) bytes += random() % 3 == 0 ? 'a' : lone[random() % lone.size()];
    expectPythons(bytes);
  }
}

// Both ways, and the copies for short and for long pieces, give the same for every end of the input and
// every amount of room, the small ones included.
TEST_F(Widening, WindowsAndSingleCharactersAgreeWhereverTheInputOrTheRoomEnds) {
  std::mt19937 random(16);
  std::string const bytes = mixture(random, 1200);
  for (std::size_t start = 0; start < bytes.size(); start += 7) {
    for (std::size_t length = 0; length <= 48 && start + length <= bytes.size(); ++length) {
      std::string_view const piece = std::string_view(bytes).substr(start, length);
      for (std::size_t const room : {std::size_t{0}, std::size_t{1}, std::size_t{15}, std::size_t{16},
                                     std::size_t{17}, length / 2, length}) {
        Widened const single = widen<false>(piece, room);
        ASSERT_EQ(widen<true>(piece, room), single) << start << " " << length << " " << room;
        ASSERT_EQ((widen<true, Copy::kShort>(piece, room)), single) << start << " " << length << " " << room;
        ASSERT_EQ((widen<true, Copy::kTwoWindows>(piece, room)), single)
            << start << " " << length << " " << room;
        ASSERT_EQ((widen<true, Copy::kAfterWindow>(piece, room)), single)
            << start << " " << length << " " << room;
        ASSERT_EQ((widen<true, Copy::kLone>(piece, room)), single) << start << " " << length << " " << room;
      }
    }
  }
}

// A short piece of emoji text takes the copy for any piece, whose windows step by what they took after a
// malformed one. In pieces of every length it takes, of text whose four-byte characters its windows cut
// about as often as not, with malformed bytes of every kind a few windows apart, it gives what one character
// at a time gives, wherever the room ends too.
TEST_F(Widening, ShortPiecesOfFourByteCharactersGoOnAfterMalformedBytesAsOneCharacterAtATime) {
  std::mt19937 random(17);
  char const* const characters[] = {"\U0001F600", "\U0001F680 ", "ok ", "\xC3\xA9", "\xE4\xB8\xAD"};
  auto const& edges = test::kUtf8Edges;
  std::string bytes;
  while (bytes.size() < 2000) {
    for (auto n = 6 + random() % 20; n > 0; --n) bytes += characters[random() % std::size(characters)];
    bytes += edges[random() % std::size(edges)];
  }
  for (std::size_t start = 0; start + 255 <= bytes.size(); start += 61) {
    for (std::size_t length = utf8::kTwoWindows; length < utf8::kShortPiece; ++length) {
      std::string_view const piece = std::string_view(bytes).substr(start, length);
      for (std::size_t const room : {length, length - 7, length / 2}) {
        ASSERT_EQ(widen<true>(piece, room), widen<false>(piece, room))
            << start << " " << length << " " << room;
      }
    }
  }
}

// The copy for short pieces steps past a malformed byte alone once its windows have widened some of the
// piece, and goes on by windows, unless the text before had cut four-byte characters. Accented words with a
// character cut short or a malformed sequence of any kind every fifteen to forty-five bytes, so that windows
// stop at one after widening a few windows or at once, in pieces of every length that the copy takes,
// wherever the room ends too, after text with or without cut four-byte characters.
TEST_F(Widening, ShortPiecesGoOnByWindowsAfterAMalformedByteAsOneCharacterAtATime) {
  utf8::History cutFours{};
  cutFours.fours.cut = 1;
  std::mt19937 random(18);
  char const* const words[] = {"été ", "garçon ", "Müller ", "ok ", "déjà ", "Straße "};
  auto const& edges = test::kUtf8Edges;
  std::string bytes;
  while (bytes.size() < 3000) {
    for (auto n = 15 + random() % 31; n > 0;) {
      std::string_view const word = words[random() % std::size(words)];
      bytes += word;
      n -= std::min<std::size_t>(n, word.size());
    }
    bytes += random() % 2 == 0 ? std::string("\xC3") : std::string(edges[random() % std::size(edges)]);
  }
  for (std::size_t start = 0; start + 255 <= bytes.size(); start += 37) {
    for (std::size_t length = 16; length < utf8::kShortPiece; ++length) {
      std::string_view const piece = std::string_view(bytes).substr(start, length);
      for (std::size_t const room : {length, length - 7, length / 2, std::size_t{16}, std::size_t{17}}) {
        Widened const single = widen<false>(piece, room);
        ASSERT_EQ((widen<true, Copy::kShort>(piece, room)), single) << start << " " << length << " " << room;
        ASSERT_EQ((widen<true, Copy::kShort>(piece, room, cutFours)), single)
            << start << " " << length << " " << room;
      }
    }
  }
}

#if STOREFS_UTF8_WINDOWS
// Runs of ASCII of up to thirty bytes, each before one character of any length or one of the sequences that
// a decoder most likely gets wrong, from `others`: text whose windows are of ASCII alone about as often as
// not.
std::string asciiMix(std::mt19937& random, std::span<char const* const> others, std::size_t size) {
  std::string bytes;
  while (bytes.size() < size) {
    for (auto run = random() % 31; run > 0; --run) bytes += static_cast<char>(' ' + random() % 95);
    bytes += others[random() % others.size()];
  }
  return bytes;
}

// The stream widens a long piece that mixes runs of ASCII closely with other characters window by window
// before the usual way: only such text is taken so, and wherever that stops, at a malformed sequence, at the
// end of the input or of the room, the two together give what one character at a time gives.
TEST(MixedWidening, TakesOnlyTextThatMixesAsciiCloselyAndAgreesOneCharacterAtATime) {
  std::mt19937 random(61);
  char const* const wellFormed[] = {"é", "€", "中", "\U0001F600", "\uFEFF", "\xDF\xBF", "\xF4\x8F\xBF\xBF"};
  std::string const mixed = asciiMix(random, wellFormed, 3000);
  std::string const faulty = asciiMix(random, test::kUtf8Edges, 3000);
  EXPECT_TRUE(utf8::windows::mixesAscii(mixed.data()));
  EXPECT_TRUE(utf8::windows::mixesAscii(faulty.data()));
  std::string const ascii(utf8::windows::kMixSample, 'a');
  EXPECT_FALSE(utf8::windows::mixesAscii(ascii.data()));  // its runs pay
  std::string cyrillic;
  while (cyrillic.size() < 1100) cyrillic += "станция, ";
  EXPECT_FALSE(utf8::windows::mixesAscii(cyrillic.data()));  // hardly a window of ASCII alone

  for (std::string const& bytes : {mixed, faulty}) {
    for (std::size_t start = 0; start < 64; start += 5) {
      std::string_view const piece = std::string_view(bytes).substr(start);
      for (std::size_t const room : {std::size_t{15}, std::size_t{16}, std::size_t{700}, piece.size()}) {
        char const* in = piece.data();
        char const* const end = piece.data() + piece.size();
        std::u16string buffer(room + 32, u'\xFDFD');
        char16_t* out = buffer.data();
        utf8::windows::widenMixed(in, end, out, buffer.data() + room);
        // Well-formed text from the start of a character is taken to its last window.
        if (bytes == mixed && !utf8::isContinuation(piece[0])) {
          ASSERT_TRUE(end - in < 16 || buffer.data() + room - out < 16) << start << " " << room;
        }
        utf8::History history{};
        utf8::widen(in, end, out, buffer.data() + room, history);
        Widened const mixedWay{static_cast<std::size_t>(in - piece.data()),
                               std::u16string(buffer.data(), out)};
        ASSERT_EQ(mixedWay, widen<false>(piece, room)) << start << " " << room;
        ASSERT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(room), buffer.end(),
                                [](char16_t unit) { return unit == u'\xFDFD'; }));
      }
    }
  }
}
#endif

// Pieces of 256 bytes of which `ascii` windows are ASCII alone, and the others hold accented letters.
std::string piecesOfMix(unsigned ascii, std::size_t pieces) {
  std::string bytes;
  for (std::size_t piece = 0; piece < pieces; ++piece) {
    for (unsigned window = 0; window < 16; ++window) {
      bytes += window < ascii ? "station, overcas" : "Zürich, Genève";  // sixteen bytes each
    }
  }
  return bytes;
}

// The share of windows of ASCII alone over the last looks chooses runs from 40 to 56 of 64, windows from 10
// to 38, and the usual way otherwise and until the looks have seen 32 windows; it follows a change of text
// within a few looks, and starts again after a malformed sequence.
TEST(SparseWidening, TheShareChoosesRunsOrWindowsByItsWindowsOfAsciiAlone) {
  using Way = utf8::SparseShare::Way;
  ASSERT_EQ(piecesOfMix(5, 1).size(), 256u);
  for (auto const& [ascii, way] : {std::pair{0u, Way::kUsual},
                                   {2u, Way::kUsual},
                                   {3u, Way::kWindows},
                                   {6u, Way::kWindows},
                                   {9u, Way::kWindows},
                                   {11u, Way::kRuns},
                                   {14u, Way::kRuns},
                                   {15u, Way::kUsual},
                                   {16u, Way::kUsual}}) {
    std::string const bytes = piecesOfMix(ascii, 8);
    utf8::SparseShare share = utf8::lookAtSparse(bytes.data(), bytes.data() + 256, {});
    EXPECT_EQ(share.way, Way::kUsual) << ascii;  // 16 windows are too few to choose by
    EXPECT_EQ(share.untilLook, utf8::SparseShare::kEvery - 1);
    for (std::size_t start = 256; start < bytes.size(); start += 256) {
      // Only whole windows are counted.
      share = utf8::lookAtSparse(bytes.data() + start, bytes.data() + start + 264, share);
      EXPECT_EQ(share.way, way) << ascii << " " << start;
      EXPECT_LE(share.windows, utf8::SparseShare::kKept);
    }
    EXPECT_GE(share.windows, utf8::SparseShare::kLeast);
  }

  std::string const mixedText = piecesOfMix(6, 4);
  std::string const asciiText = piecesOfMix(16, 4);
  utf8::SparseShare share{};
  for (std::size_t start = 0; start < mixedText.size(); start += 256) {
    share = utf8::lookAtSparse(mixedText.data() + start, mixedText.data() + start + 256, share);
  }
  ASSERT_TRUE(share.mixed());
  int looks = 0;
  for (std::size_t start = 0; share.mixed() && start < asciiText.size(); start += 256, ++looks) {
    share = utf8::lookAtSparse(asciiText.data() + start, asciiText.data() + start + 256, share);
  }
  EXPECT_FALSE(share.mixed());
  EXPECT_LE(looks, 3);

  utf8::SparseShare const after = utf8::SparseShare::afterFault();
  EXPECT_EQ(after.way, Way::kUsual);
  EXPECT_EQ(after.windows, 0);
  EXPECT_EQ(after.untilLook, utf8::SparseShare::kAfterFault);
}

// ASCII text with a letter besides it in every few dozen bytes, from `letters`.
std::string sparseText(std::mt19937& random, std::span<char const* const> letters, std::size_t size,
                       unsigned runMost = 136) {
  std::string bytes;
  while (bytes.size() < size) {
    for (auto run = random() % runMost; run > 0; --run) bytes += static_cast<char>(' ' + random() % 95);
    bytes += letters[random() % letters.size()];
  }
  return bytes;
}

// The stream takes long pieces of text whose letters besides ASCII are sparse by runs of ASCII, from what it
// saw of the pieces before: only such text is taken so, and wherever the runs stop, at a malformed sequence,
// at a character that the end cuts or at the end of the room, the usual way after them gives what one
// character at a time gives.
TEST(SparseWidening, TakesOnlyTextWithSparseLettersAndAgreesOneCharacterAtATime) {
  std::mt19937 random(43);
  char const* const wellFormed[] = {"é", "ß", "\xDF\xBF", "€", "中", "\U0001F600", "\xF4\x8F\xBF\xBF"};
  char const* const twoBytes[] = {"é"};
  auto const chosen = [](std::string const& bytes) {
    utf8::SparseShare share{};
    for (std::size_t start = 0; start + utf8::SparseShare::kLook <= bytes.size();
         start += utf8::SparseShare::kLook) {
      share = utf8::lookAtSparse(bytes.data() + start, bytes.data() + bytes.size(), share);
    }
    return share.sparse();
  };
  EXPECT_TRUE(chosen(sparseText(random, twoBytes, 8000)));
  EXPECT_FALSE(chosen(std::string(8000, 'a')));                   // wider steps pay
  EXPECT_FALSE(chosen(sparseText(random, twoBytes, 8000, 30)));   // the windows pay
  EXPECT_FALSE(chosen(sparseText(random, wellFormed, 8000, 2)));  // hardly a window of ASCII alone
  // Three windows of ASCII alone in four, but fewer windows than the share needs until a second look.
  std::string quarter;
  for (int window = 0; window < 16; ++window)
    quarter += window % 4 == 0 ? "é" + std::string(14, 'a') : std::string(16, 'a');
  utf8::SparseShare share = utf8::lookAtSparse(quarter.data(), quarter.data() + quarter.size(), {});
  EXPECT_FALSE(share.sparse());
  EXPECT_TRUE(utf8::lookAtSparse(quarter.data(), quarter.data() + quarter.size(), share).sparse());

  std::string const clean = sparseText(random, wellFormed, 3000);
  std::string const faulty = sparseText(random, test::kUtf8Edges, 3000);
  for (std::string const& bytes : {clean, faulty}) {
    for (std::size_t start = 0; start < 64; start += 3) {
      for (std::size_t const length : {std::size_t{1}, std::size_t{17}, std::size_t{301}, bytes.size()}) {
        std::string_view const piece = std::string_view(bytes).substr(start, length);
        for (std::size_t const room :
             {std::size_t{0}, std::size_t{15}, std::size_t{16}, std::size_t{700}, piece.size()}) {
          char const* in = piece.data();
          char const* const end = piece.data() + piece.size();
          std::u16string buffer(room + 32, u'\xFDFD');
          char16_t* out = buffer.data();
          utf8::widenRuns(in, end, out, buffer.data() + room);
          // Well-formed text from the start of a character is taken to its end, or to the end of the room.
          if (bytes == clean && !utf8::isContinuation(piece[0])) {
            ASSERT_TRUE(in == end || out == buffer.data() + room || end - in < 4)
                << start << " " << length << " " << room;
          }
          utf8::History history{};
          utf8::widen(in, end, out, buffer.data() + room, history);
          Widened const byRuns{static_cast<std::size_t>(in - piece.data()),
                               std::u16string(buffer.data(), out)};
          ASSERT_EQ(byRuns, widen<false>(piece, room)) << start << " " << length << " " << room;
          ASSERT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(room), buffer.end(),
                                  [](char16_t unit) { return unit == u'\xFDFD'; }));
        }
      }
    }
  }
}

// What the stream's decoder makes of the whole of `bytes`, with each pair as U+001A.
std::u16string decoded(std::string_view bytes) {
  fl::i18n::stream_codecvt_string_to_ustring decoder("UTF-8", true);
  std::u16string units(bytes.size(), u'\0');
  char16_t* out = units.data();
  char const* in = bytes.data();
  decoder.convert(out, units.data() + units.size(), in, bytes.data() + bytes.size(), true);
  std::u16string result;
  for (char16_t const unit : std::u16string_view(units.data(), out)) {
    if ((unit & 0xFC00) != 0xDC00) result += (unit & 0xFC00) == 0xD800 ? utf8::kSubstitute : unit;
  }
  return result;
}

// Widens text that ends in ASCII, so that no character is cut, both ways and with the copy for long pieces,
// and checks each against the decoder.
void expectDecoders(std::string const& bytes, std::string const& label) {
  std::u16string const expected = decoded(bytes);
  EXPECT_EQ(widen<true>(bytes, bytes.size()), (Widened{bytes.size(), expected})) << label;
  EXPECT_EQ((widen<true, Copy::kAfterWindow>(bytes, bytes.size())), (Widened{bytes.size(), expected}))
      << label;
  EXPECT_EQ((widen<true, Copy::kLone>(bytes, bytes.size())), (Widened{bytes.size(), expected})) << label;
  EXPECT_EQ(widen<false>(bytes, bytes.size()), (Widened{bytes.size(), expected})) << label;
}

// Malformed sequences of every kind next to characters of two to four bytes, at every offset of a window, and
// at the offsets where a second one follows within the window.
TEST(MalformedWidening, ReplacesMalformedBytesBetweenLongerCharactersAsTheDecoderDoes) {
  char const* const malformed[] = {"\x80",
                                   "\xBF",
                                   "\xC0",
                                   "\xC1",
                                   "\xF5",
                                   "\xFF",
                                   "\xC3",
                                   "\xE4\xB8",
                                   "\xF0\x9F\x98",
                                   "\xC0\x80",
                                   "\xE0\x80\x80",
                                   "\xE0\x9F\xBF",
                                   "\xED\xA0\x80",
                                   "\xF0\x8F\xBF\xBF",
                                   "\xF4\x90\x80\x80",
                                   "\xF8\x88\x80\x80"};
  char const* const characters[] = {"ж", "中", "\U0001F600", "é中", "a\U0001F600"};
  for (char const* bad : malformed) {
    for (char const* character : characters) {
      std::string const run = std::string(character) + character + character + character;
      for (std::size_t offset = 0; offset <= 17; ++offset) {
        for (std::size_t second : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{13}}) {
          // Clean windows before, and enough after, that the windows go around the malformed bytes,
          // rather than one character at a time as they do at the start and near the end.
          std::string bytes = run + run + run + run + (run + run + run + run + run).substr(0, offset);
          bytes += bad;
          if (second != 0) bytes += (run + run).substr(0, second) + bad;
          for (int i = 0; i < 48; ++i) bytes += run;
          bytes += 'x';
          expectDecoders(bytes, std::string(bad) + " " + character + " " + std::to_string(offset) + " " +
                                    std::to_string(second));
        }
      }
    }
  }
}

// Malformed bytes from one in two to one in a hundred, among characters of each length, and between long runs
// of clean text, so that the widening goes from dense faults to sparse ones and back.
TEST(MalformedWidening, ReplacesMalformedBytesOfAnyDensityAsTheDecoderDoes) {
  std::mt19937 random(106);
  auto const& edges = test::kUtf8Edges;
  for (unsigned const density : {2u, 4u, 10u, 30u, 100u}) {
    for (char const* run : kRuns) {
      std::string bytes;
      while (bytes.size() < 6000) {
        for (int i = 0; i < 400; ++i) {
          bytes += random() % density == 0 ? edges[random() % std::size(edges)] : run;
        }
        for (int i = 0; i < 60; ++i) bytes += run;
      }
      bytes += 'x';
      expectDecoders(bytes, std::to_string(density) + " " + run);
    }
  }
}

#if STOREFS_UTF8_WINDOWS
// A long piece widened after windows leaves in its history whether it held a lone malformed byte between
// ASCII, which the window loops widen in place, and that chooses the copy for the next one. Sequences that
// they go around, as in text of longer characters with malformed bytes, for which that copy does not pay,
// leave it as it was, and so does well-formed text of any kind. The other copy gives the same units.
TEST(MalformedWidening, ALongPieceKeepsWhetherItHeldAMalformedByte) {
  struct Case {
    char const* word;
    bool malformed;
  } const cases[] = {
      {"sunny weather in the north tonight and caf\xC3\xA9 later on, ", false},
      {"\xD0\xB6\xD0\xB8\xD0\xB2\xD1\x91\xD1\x82 ", false},
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80 plain words ", false},
      {"a few words of plain text\xFF", true},
      {"a few words of plain text\x80", true},
      {"caf\xC3\xA9 \xC3z and a few more words ", false},
      {"\xE2\x82 \xE4\xB8\xAD and a few more words ", false},
  };
  for (auto const& [word, malformed] : cases) {
    std::string bytes;
    while (bytes.size() < 3000) bytes += word;
    std::u16string const expected = decoded(bytes);
    for (bool const afterWindow : {false, true}) {
      std::u16string units(bytes.size(), u'\0');
      char const* in = bytes.data();
      char16_t* out = units.data();
      utf8::History history{};
      history.untilAfterWindow = 1;  // as a stream leaves it before that copy
      if (afterWindow) {
        utf8::widen<true, false, true>(in, bytes.data() + bytes.size(), out, units.data() + units.size(),
                                       history);
      } else {
        utf8::widen<true, false, false>(in, bytes.data() + bytes.size(), out, units.data() + units.size(),
                                        history);
      }
      EXPECT_EQ(std::u16string(units.data(), out), expected) << word;
      if (afterWindow) {
        EXPECT_EQ(history.untilAfterWindow == 0, malformed) << word;
      }
    }
  }
}
#endif

// Where malformed bytes are dense, the widening takes characters without watching the ends while enough input
// and room are left: both ways agree for every end of either, and no unit lands beyond the room.
TEST(MalformedWidening, AgreesOneCharacterAtATimeWhereFaultsAreDenseWhereverTheInputOrTheRoomEnds) {
  std::mt19937 random(107);
  auto const& edges = test::kUtf8Edges;
  for (char const* run : kRuns) {
    std::string bytes;
    while (bytes.size() < 700) bytes += random() % 3 == 0 ? edges[random() % std::size(edges)] : run;
    for (std::size_t length = 250; length <= bytes.size(); ++length) {
      std::string_view const piece = std::string_view(bytes).substr(0, length);
      ASSERT_EQ(widen<true>(piece, length), widen<false>(piece, length)) << run << " " << length;
    }
    for (std::size_t room = 0; room <= bytes.size(); ++room) {
      ASSERT_EQ(widen<true>(bytes, room), widen<false>(bytes, room)) << run << " " << room;
    }
  }
}

// A run of ASCII that a whole window begins is widened from that window's own register, and the rest of it
// from the byte after the window, a step of two windows at a time: runs of every length up to a few such
// steps, each ended by a malformed byte or a longer character, both after well-formed text and after a window
// that the windows go around, with the input or the room ending at every byte of the run.
TEST(MalformedWidening, RunsOfAsciiBetweenFaultsAgreeOneCharacterAtATimeWhereverTheInputOrTheRoomEnds) {
  // Some with a longer character close after a malformed byte, so that the windows go around it.
  char const* const enders[] = {"\xFF",     "\x80", "\xC3",         "\xE2\x82",      "\xF0\x9F\x98",
                                "é",        "中",   "\x80\xC3\xA9", "\xC3z\xC3\xA9", "\xF5\xE2\x82\xAC",
                                "\xC0\x80é"};
  // A malformed sequence after a two-byte character in one window, which the windows go around.
  std::string const around = "\xC3\xA9\x80";
  std::string const after(300, 'z');
  for (std::size_t length = 0; length <= 100; ++length) {
    for (std::size_t e = 0; e < std::size(enders); ++e) {
      for (std::string const& before : {std::string("жж"), around}) {
        std::string const bytes = before + std::string(length, 'a') + enders[e] + after;
        std::size_t const runEnd = before.size() + length + 8;
        for (std::size_t cut = before.size(); cut <= runEnd; ++cut) {
          std::string_view const piece = std::string_view(bytes).substr(0, cut);
          Widened const single = widen<false>(piece, cut);
          ASSERT_EQ(widen<true>(piece, cut), single) << length << " " << e << " " << cut;
          ASSERT_EQ((widen<true, Copy::kAfterWindow>(piece, cut)), single)
              << length << " " << e << " " << cut;
          ASSERT_EQ((widen<true, Copy::kLone>(piece, cut)), single) << length << " " << e << " " << cut;
          Widened const roomEnds = widen<false>(bytes, cut);
          ASSERT_EQ(widen<true>(bytes, cut), roomEnds) << length << " " << e << " " << cut;
          ASSERT_EQ((widen<true, Copy::kAfterWindow>(bytes, cut)), roomEnds)
              << length << " " << e << " " << cut;
          ASSERT_EQ((widen<true, Copy::kLone>(bytes, cut)), roomEnds) << length << " " << e << " " << cut;
        }
        Widened const whole{bytes.size(), decoded(bytes)};
        EXPECT_EQ(widen<true>(bytes, bytes.size()), whole) << length;
        EXPECT_EQ((widen<true, Copy::kAfterWindow>(bytes, bytes.size())), whole) << length;
      }
    }
  }
}

// ASCII with random bytes, from one in two to one in thirty, and with sequences that a lone byte is easily
// mistaken for or mistaken as, at every place of a window: a lead byte before ASCII, before a continuation in
// its range and out of it, and at the window's last byte before a continuation in the next. The copy that
// widens windows of lone malformed bytes whole gives what the decoder gives, and what one character at a
// time gives wherever the input or the room ends.
TEST(MalformedWidening, WindowsOfLoneBytesAmongAsciiAreWidenedAsTheDecoderDoes) {
  std::mt19937 random(108);
  char const* const tricky[] = {"\xC3",     "\xC3\xA9", "\xE0\x80", "\xE0\xA0", "\xED\xA0", "\xF4\x90",
                                "\xF0\x90", "\xC0\x80", "\xC1\xBF", "\xF5\x80", "\x80\xC3", "\xBF"};
  for (unsigned const density : {2u, 3u, 10u, 30u}) {
    std::string bytes;
    while (bytes.size() < 3000) {
      auto const pick = random() % (2 * density);
      if (pick == 0) {
        bytes += static_cast<char>(0x80 + random() % 0x80);
      } else if (pick == 1) {
        bytes += tricky[random() % std::size(tricky)];
      } else {
        bytes += static_cast<char>(' ' + random() % 95);
      }
    }
    bytes += 'x';
    expectDecoders(bytes, std::to_string(density));
    for (std::size_t length = 250; length <= 700; ++length) {
      std::string_view const piece = std::string_view(bytes).substr(0, length);
      ASSERT_EQ((widen<true, Copy::kLone>(piece, length)), widen<false>(piece, length))
          << density << " " << length;
      ASSERT_EQ((widen<true, Copy::kLone>(bytes, length)), widen<false>(bytes, length))
          << density << " " << length;
    }
  }
}

// ASCII with a random byte in every ten, `bytes` long.
std::string asciiWithRandomBytes(std::mt19937& random, std::size_t size) {
  std::string bytes;
  while (bytes.size() < size) {
    bytes += random() % 10 == 0 ? static_cast<char>(random() % 256) : static_cast<char>(' ' + random() % 95);
  }
  return bytes;
}

// The stream takes the copy for ASCII with random bytes only where the text is that: not for text of longer
// characters with the same random bytes, nor for ASCII whose malformed bytes the other copy already widens
// whole, nor for clean ASCII. A look that finds no window of lone bytes keeps the choice, and a look at text
// of longer characters drops it at once.
TEST(MalformedWidening, ChoosesTheCopyForLoneBytesOnlyForAsciiWithRandomBytes) {
  std::mt19937 random(109);
  auto const looked = [](std::string const& bytes) {
    utf8::LoneShare share{};
    for (std::size_t start = 0; start + utf8::LoneShare::kLook <= bytes.size();
         start += utf8::LoneShare::kLook) {
      share = utf8::lookAtLone(bytes.data() + start, utf8::LoneShare::kLook, share);
      EXPECT_EQ(share.untilLook(), utf8::LoneShare::kEvery - 1u);
    }
    return share;
  };
  std::string const noisy = asciiWithRandomBytes(random, 8192);
  EXPECT_TRUE(looked(noisy).chosen());
  std::string cyrillic;
  while (cyrillic.size() < 8192) cyrillic += random() % 10 == 0 ? static_cast<char>(random() % 256) : 'a';
  for (std::size_t at = 0; at < cyrillic.size(); at += 5) cyrillic.replace(at, 2, "ж");
  EXPECT_FALSE(looked(cyrillic).chosen());
  std::string ff(8192, 'a');
  for (std::size_t at = 0; at < ff.size(); at += 1 + random() % 40) ff[at] = '\xFF';
  EXPECT_FALSE(looked(ff).chosen());
  EXPECT_FALSE(looked(std::string(8192, 'a')).chosen());

  utf8::LoneShare share = looked(noisy);
  share = utf8::lookAtLone(std::string(256, 'a').data(), utf8::LoneShare::kLook, share);
  EXPECT_TRUE(share.chosen());
  share = utf8::lookAtLone(cyrillic.data(), utf8::LoneShare::kLook, share);
  EXPECT_FALSE(share.chosen());
  // A long piece is looked at over more of its windows.
  std::string const longPiece = asciiWithRandomBytes(random, 2 * utf8::LoneShare::kLongLook);
  EXPECT_TRUE(utf8::lookAtLone(longPiece.data(), utf8::LoneShare::kLongPiece, utf8::LoneShare{}).chosen());
  // After a look, the next pieces but one in `kEvery` are not looked at, and the score stays.
  share = looked(noisy);
  unsigned const score = share.score();
  for (unsigned piece = 1; piece < utf8::LoneShare::kEvery; ++piece) EXPECT_FALSE(share.looksNow());
  EXPECT_TRUE(share.looksNow());
  EXPECT_EQ(share.score(), score);
}

// Short of choosing that copy, a look tells whether the after-window copy pays for the text: only ASCII
// whose malformed bytes come in one window in four or more does, so text of longer characters, ASCII with
// a malformed byte in two hundred or none, and ASCII with cut characters keep the usual copy. The verdict
// follows the text at once either way.
TEST(MalformedWidening, TakesTheAfterWindowCopyOnlyForAsciiWithManyMalformedBytes) {
  std::mt19937 random(113);
  auto const withEvery = [&random](std::string text, std::size_t gap, std::string const& bytes) {
    for (std::size_t at = random() % gap; at + bytes.size() <= text.size(); at += gap / 2 + random() % gap) {
      text.replace(at, bytes.size(), bytes);
    }
    return text;
  };
  auto const look = [](std::string const& text, utf8::LoneShare share = {}) {
    return utf8::lookAtLone(text.data(), utf8::LoneShare::kLook, share);
  };
  std::string const ascii(utf8::LoneShare::kLook, 'a');
  std::string const sparse = withEvery(ascii, 60, "\xC3\xA9");
  struct Case {
    char const* name;
    std::string text;
    bool afterWindow;
  };
  Case const cases[] = {
      {"an FF in 20 bytes", withEvery(ascii, 20, "\xFF"), true},
      {"a stray continuation in 20 bytes", withEvery(ascii, 20, "\x9A"), true},
      {"an FF in 200 bytes", withEvery(ascii, 200, "\xFF"), false},
      {"clean ASCII", ascii, false},
      {"cut three-byte characters", withEvery(ascii, 30, "\xE2\x82"), false},
      {"accents with an FF in 30 bytes", withEvery(sparse, 30, "\xFF"), false},
      {"Cyrillic with an FF in 30 bytes", withEvery(withEvery(ascii, 4, "\xD0\xB6"), 30, "\xFF"), false},
  };
  for (Case const& c : cases) {
    utf8::LoneShare const share = look(c.text);
    EXPECT_FALSE(share.chosen()) << c.name;
    EXPECT_EQ(!share.usual(), c.afterWindow) << c.name;
    EXPECT_EQ(share.untilLook(), utf8::LoneShare::kEvery - 1u) << c.name;
  }
  utf8::LoneShare share = look(cases[0].text);
  share = look(sparse, share);
  EXPECT_TRUE(share.usual());
  share = look(cases[0].text, share);
  EXPECT_FALSE(share.usual());
  // The copy for random bytes, once chosen, is kept over a look at text that is neither.
  std::string const noisy = asciiWithRandomBytes(random, utf8::LoneShare::kLook);
  share = look(noisy, look(noisy, look(noisy)));
  ASSERT_TRUE(share.chosen());
  EXPECT_FALSE(share.usual());
  EXPECT_TRUE(look(ascii, share).chosen());
}

// Four-byte characters whose last byte is missing in a share that changes along the text, from none to all
// and back, where the widening takes one character at a time: whole, as one piece, and by pieces of 300 bytes
// that go on from where the last one stopped, as a stream gives them.
TEST(MalformedWidening, ReplacesCutFourByteCharactersInAnyShareAsTheDecoderDoes) {
  std::mt19937 random(108);
  char const* const after[] = {"", "", "", " ", "a", "ж", "中"};
  std::string bytes;
  for (unsigned const share : {0u, 10u, 40u, 50u, 60u, 90u, 100u, 50u, 0u, 45u}) {
    for (int i = 0; i < 300; ++i) {
      bytes += random() % 100 < share ? "\xF0\x9F\x98" : "\xF0\x9F\x98\x80";
      bytes += after[random() % std::size(after)];
    }
  }
  bytes += 'x';
  expectDecoders(bytes, "whole");

  std::u16string const expected = decoded(bytes);
  std::u16string units(bytes.size() + 32, u'\0');
  char16_t* out = units.data();
  utf8::History history{};
  std::string pending;
  for (std::size_t start = 0; start < bytes.size(); start += 300) {
    pending += bytes.substr(start, 300);
    char const* in = pending.data();
    utf8::widen<true>(in, in + pending.size(), out, units.data() + units.size(), history);
    // The end of a piece cuts at most three bytes of a character, which the next piece begins with.
    auto const taken = static_cast<std::size_t>(in - pending.data());
    ASSERT_LE(pending.size() - taken, 3u) << start;
    pending.erase(0, taken);
  }
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(std::u16string(units.data(), out), expected);
}

// The loop for dense malformed bytes, with and without a branch on a cut four-byte character's last byte,
// gives for every start and stop what single characters give for the bytes that it took.
TEST(MalformedWidening, BothFormsOfTheDenseLoopGiveTheSameUnits) {
  std::mt19937 random(109);
  auto const& edges = test::kUtf8Edges;
  std::string bytes;
  while (bytes.size() < 2000) {
    bytes += random() % 2 == 0   ? "\xF0\x9F\x98"
             : random() % 4 == 0 ? edges[random() % std::size(edges)]
                                 : "\xF0\x9F\x98\x80";
    if (random() % 3 == 0) bytes += ' ';
  }
  constexpr std::size_t kSure = 16;  // bytes and units beyond the stop
  std::u16string branched(bytes.size() + kSure, u'\0');
  std::u16string branchless(bytes.size() + kSure, u'\0');
  for (std::size_t start = 0; start < 64; ++start) {
    for (std::size_t stop = start + 1; stop + kSure <= bytes.size(); stop += 1 + random() % 97) {
      char const* const from = bytes.data() + start;
      char const* const until = bytes.data() + stop;
      utf8::Widened const a = utf8::widenDensely<false>(from, until, branched.data());
      utf8::Widened const b = utf8::widenDensely<true>(from, until, branchless.data());
      ASSERT_EQ(a.in, b.in) << start << " " << stop;
      ASSERT_GE(a.in, until);
      std::u16string const units(branched.data(), a.out);
      ASSERT_EQ(std::u16string(branchless.data(), b.out), units) << start << " " << stop;
      std::u16string single(bytes.size(), u'\0');
      char const* in = from;
      char16_t* out = single.data();
      ASSERT_TRUE(
          utf8::widenSingly(in, a.in, bytes.data() + bytes.size(), out, single.data() + single.size()));
      ASSERT_EQ(in, a.in);
      ASSERT_EQ(std::u16string(single.data(), out), units) << start << " " << stop;
    }
  }
}

// A stream chooses the form without the branch only for text whose four-byte characters are cut about as
// often as not, from what it saw of the pieces before.
TEST(MalformedWidening, ChoosesTheFormWithoutABranchOnlyWhereCutCharactersAreAboutHalf) {
  if (!utf8::kWindows) GTEST_SKIP() << "one character at a time only";
  for (auto const& [share, branchless] : {std::pair{0u, false}, {15u, false}, {50u, true}, {100u, false}}) {
    std::mt19937 random(110);
    std::string bytes;
    while (bytes.size() < 60000) {
      bytes += random() % 100 < share ? "\xF0\x9F\x98" : "\xF0\x9F\x98\x80";
      if (random() % 3 == 0) bytes += "\xFF";  // so that windows keep failing
    }
    std::u16string units(bytes.size() + 32, u'\0');
    utf8::History history{};
    for (std::size_t start = 0; start + 300 <= bytes.size(); start += 300) {
      char const* in = bytes.data() + start;
      char16_t* out = units.data();
      utf8::widen<true>(in, in + 300, out, units.data() + units.size(), history);  // drops what the end cuts
    }
    EXPECT_EQ(history.fours.branchless, branchless) << share;
  }
}

#if STOREFS_UTF8_WINDOWS
// Words of `words`, with `fault` after every fifteen to forty-five bytes of them or so, `size` bytes long.
std::string withFaults(std::mt19937& random, std::span<char const* const> words, char const* fault,
                       unsigned apart, std::size_t size) {
  std::string bytes;
  while (bytes.size() < size) {
    for (std::size_t until = bytes.size() + apart / 2 + random() % apart; bytes.size() < until;) {
      bytes += words[random() % words.size()];
    }
    bytes += fault;
  }
  return bytes;
}

// What widening `bytes` by pieces of `piece` bytes gives, each going on from where the last one stopped, as
// a stream gives them, after how many of them the history chose one character at a time, and after how many
// of those the choice was on the side of short pieces (see `utf8::DenseShare::kShortSide`). `kShort`: by the
// copy for short pieces, which counts the share but leaves it to the stream to read it.
struct ByPieces {
  std::u16string units;
  std::size_t dense;
  std::size_t byShort;
};

template <bool kShort = false>
ByPieces widenedByPieces(std::string const& bytes, std::size_t piece) {
  std::u16string units(bytes.size() + 32, u'\0');
  char16_t* out = units.data();
  utf8::History history{};
  std::size_t dense = 0;
  std::size_t byShort = 0;
  std::string pending;
  for (std::size_t start = 0; start < bytes.size(); start += piece) {
    pending.append(bytes, start, piece);
    char const* in = pending.data();
    utf8::widen<true, kShort>(in, in + pending.size(), out, units.data() + units.size(), history);
    pending.erase(0, static_cast<std::size_t>(in - pending.data()));
    dense += history.dense.chosen() ? 1 : 0;
    byShort += history.dense.chosen() && history.dense.shortSide() ? 1 : 0;
  }
  EXPECT_TRUE(pending.empty());
  return {std::u16string(units.data(), out), dense, byShort};
}

// Emoji text with a cut character every thirty bytes or so, and mostly-ASCII text with a stray continuation
// as often, go one character at a time once the pieces before have shown such text, a long piece of emoji
// text at once and one of mostly-ASCII text after a few; accented Latin with a cut letter as often, Cyrillic
// with an FF byte, and emoji text with a stray byte every hundred bytes or so keep the windows. Short pieces
// choose by stops of their own: emoji text with cut characters on the emoji side, and text whose malformed
// windows hold other characters besides, without three-byte ones, on the short pieces' side; ASCII with
// stray bytes nowhere. Either way, and where the text changes from one kind to another, pieces of any length
// give what the decoder gives.
TEST(MalformedWidening, TakesOneCharacterAtATimeOnlyForTextThatReadsFasterSo) {
  std::mt19937 random(114);
  char const* const emoji[] = {"ok \U0001F600 ", "rain \U0001F327 ", "sun \u2600\uFE0F ", "yes ", "no "};
  char const* const mostly[] = {"station,",    "2026-03-05,", "12.5,",   "overcast,", "1013.2,",
                                "north-east,", "light rain,", "Zürich,", "Genève,",   "\U0001F327,"};
  char const* const latin[] = {"élève ", "garçon ", "près ", "déjà ", "Straße "};
  char const* const cyrillic[] = {"станция, ", "пасмурно, ", "Москва, ", "1013,2 "};
  char const* const ascii[] = {"station ", "overcast, ", "12.5 ", "north-east "};
  enum Short { kWindows, kEmojiSide, kShortSide };
  struct Case {
    char const* name;
    std::string bytes;
    bool dense;     // by long pieces
    Short byShort;  // what short pieces choose
  };
  Case const cases[] = {
      {"emoji, cut", withFaults(random, emoji, "\xF0\x9F\x98 ", 30, 600'000), true, kEmojiSide},
      {"mostly ASCII, stray", withFaults(random, mostly, "\x80", 30, 600'000), true, kShortSide},
      {"Latin, cut", withFaults(random, latin, "\xC3 ", 30, 600'000), false, kShortSide},
      {"Cyrillic, FF", withFaults(random, cyrillic, "\xFF", 30, 600'000), false, kShortSide},
      {"emoji, stray", withFaults(random, emoji, "\x80", 100, 600'000), false, kShortSide},
      {"ASCII, stray", withFaults(random, ascii, "\x80", 30, 600'000), false, kWindows},
  };
  for (Case const& c : cases) {
    std::u16string const expected = decoded(c.bytes + 'x');
    for (std::size_t const piece : {300u, 1000u, 4096u, 65'536u}) {
      auto const [units, dense, byShort] = widenedByPieces(c.bytes + 'x', piece);
      EXPECT_EQ(units, expected) << c.name << " " << piece;
      // Most pieces, once the first have been counted, or none; never on the side of short pieces.
      EXPECT_EQ(byShort, 0u) << c.name << " " << piece;
      std::size_t const pieces = c.bytes.size() / piece;
      if (!c.dense) {
        EXPECT_EQ(dense, 0u) << c.name << " " << piece;
      } else if (piece < 65'536 || c.name[0] == 'e') {
        EXPECT_GT(2 * dense, pieces) << c.name << " " << piece;
      }
    }
  }
  // Short pieces count the share where their windows stop, now and then, and choose it after a few dozen
  // kilobytes of such text.
  for (Case const& c : cases) {
    std::u16string const expected = decoded(c.bytes + 'x');
    for (std::size_t const piece : {64u, 100u, 200u}) {
      auto const [units, dense, byShort] = widenedByPieces<true>(c.bytes + 'x', piece);
      EXPECT_EQ(units, expected) << c.name << " " << piece;
      if (c.byShort == kWindows) {
        EXPECT_EQ(dense, 0u) << c.name << " " << piece;
      } else {
        EXPECT_GT(2 * dense, c.bytes.size() / piece) << c.name << " " << piece;
        EXPECT_EQ(byShort, c.byShort == kShortSide ? dense : 0u) << c.name << " " << piece;
      }
    }
  }
  // Text that changes kind every few kilobytes, so that the choice is made and left again.
  std::string changing;
  for (int round = 0; round < 6; ++round) {
    for (Case const& c : cases) changing += c.bytes.substr(random() % 100'000, 3000 + random() % 20'000);
  }
  changing += 'x';
  std::u16string const expected = decoded(changing);
  for (std::size_t const piece : {256u, 300u, 1000u, 4096u, 65'536u}) {
    EXPECT_EQ(widenedByPieces(changing, piece).units, expected) << piece;
  }
}
#endif

}  // namespace
