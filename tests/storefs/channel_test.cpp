#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "tests/storefs/support.hpp"
#include "tests/storefs/utf8_edges.hpp"
#include "tests/support/python.hpp"

namespace {

using matrix::text;
using test::Channel;
using Piece = Channel::Piece;

std::string const kError = "Vexor:datastoreio:channel:";

class Channels : public testing::Test {
 protected:
  std::unique_ptr<Channel> opened(std::string_view bytes) const {
    auto channel = std::make_unique<Channel>(folder.write("file", bytes));
    channel->open();
    return channel;
  }

  // Characters of all lengths, line ends and broken sequences. Python has them as `data`, and `decode`.
  std::unique_ptr<Channel> openedOnMixture(std::size_t size) {
    char const* const pieces[] = {
        "a",        "text ",        "é",    "€",    "\U0001F600",   "\n",    "\r", "\r\n", ";", "\xC3",
        "\xE2\x82", "\xF0\x9F\x98", "\x80", "\xFF", "\xED\xA0\x80", "\uFEFF"};
    std::mt19937 random(16);
    std::string bytes;
    while (bytes.size() < size) bytes += pieces[random() % std::size(pieces)];
    bytes += "\xE2\x82";
    return openedForPython(bytes);
  }

  std::unique_ptr<Channel> openedForPython(std::string const& bytes) {
    py.set("data", bytes);
    py.run(R"(
        import re
        data = data.tobytes()
        def decode(b): return re.sub('[\U00010000-\U0010FFFF]', '\x1a', b.decode(errors='replace'))
    )");
    return opened(bytes);
  }

  // Reads `bytes` whole by blocks of each size in `blocks` (by default those that the choices of the long
  // pieces' copies turn on), and checks each reading against Python.
  void expectLongBlocksDecodeAsPython(std::string const& bytes, std::string const& label,
                                      std::vector<double> const& blocks = {
                                          256.0, 300.0, 1024.0, 1500.0, 4096.0, 16'383.0, 65'536.0, 1e30}) {
    auto const channel = openedForPython(bytes);
    Piece const expected(py.text("decode(data)"), py.scalar<double>("len(data)"));
    for (double const block : blocks) {
      channel->seek(0);
      Piece all;
      for (Piece piece; (piece = channel->read(block)).second > 0;) {
        all.first += piece.first;
        all.second += piece.second;
      }
      EXPECT_TRUE(all == expected) << label << " " << block;
    }
  }

  test::TempFolder const folder;
  test::Python py;
};

TEST_F(Channels, BlocksOfAnySizeDecodeAsPythonDoes) {
  for (auto const& [size, blocks] :
       {std::pair{1500, std::vector{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0}}, {200'000, {65'535.0, 1e30}}}) {
    auto const channel = openedOnMixture(size);
    for (double const block : blocks) {
      channel->seek(0);
      Piece all;
      for (Piece piece; (piece = channel->read(block)).second > 0;) {
        all.first += piece.first;
        all.second += piece.second;
      }
      EXPECT_TRUE(all == Piece(py.text("decode(data)"), py.scalar<double>("len(data)"))) << block;
      EXPECT_EQ(channel->tell(), all.second);
    }
  }
}

// ASCII is widened many bytes at a time, so the runs of it here have all lengths around that many, between
// characters of every length and broken sequences. Wherever the first block ends, the text stays the same.
TEST_F(Channels, ABlockMayEndAnywhere) {
  auto const& others = test::kUtf8Edges;
  std::mt19937 random(29);
  std::string bytes;
  for (std::size_t i = 0; i < 3 * std::size(others); ++i) {
    for (auto run = random() % 40; run > 0; --run) bytes += static_cast<char>(' ' + random() % 95);
    bytes += others[i % std::size(others)];
  }
  auto const channel = openedForPython(bytes);
  std::string const expected = py.text("decode(data)");
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    channel->seek(0);
    Piece const first = channel->read(static_cast<double>(cut));
    Piece const rest = channel->read(static_cast<double>(bytes.size()));
    EXPECT_EQ(first.first + rest.first, expected) << cut;
    EXPECT_EQ(first.second + rest.second, static_cast<double>(bytes.size())) << cut;
  }
}

// A character that the file's end cuts waits for the next block until the end of the file is read, and then
// becomes one U+FFFD, also where the blocks are shorter than it or it begins a long run.
TEST_F(Channels, TheFileMayEndInsideACharacter) {
  for (char const* tail : {"\xC3", "\xE2\x82", "\xF0\x9F\x98", "\xF0\x9F"}) {
    std::string const bytes = std::string(40, 'a') + "\xE4\xB8\xAD" + tail;
    auto const channel = openedForPython(bytes);
    std::string const expected = py.text("decode(data)");
    for (double const block : {1.0, 2.0, 3.0, 42.0, 100.0}) {
      channel->seek(0);
      Piece whole;
      Piece piece;
      do {  // the read that meets the end of the file may bring the last unit without a byte
        piece = channel->read(block);
        whole.first += piece.first;
        whole.second += piece.second;
      } while (piece.second > 0);
      EXPECT_EQ(whole.first, expected) << bytes.size() << " " << block;
      EXPECT_EQ(whole.second, static_cast<double>(bytes.size())) << block;
    }
  }
}

// Long runs of characters of each length, of malformed bytes, and of both mixed, read to the end in blocks
// of many sizes: the ends of blocks cut characters inside windows, the step that finishes a cut character
// meets runs on both sides of it, and blocks long enough to go around malformed bytes begin where the last
// one left densely malformed text.
TEST_F(Channels, BlocksCutLongRunsOfCharacters) {
  std::string bytes;
  for (char const* run :
       {"ж", "中", "\U0001F600", "é中\U0001F600a", "\xE4\xB8", "\x80", "ж", "жжж\xFFжж", "中\x80中中",
        "\U0001F600\xED\xA0\x80", "中\xE4\xB8z", "\xC3\x80\xF0\x80\x80\x80ж"}) {
    for (int i = 0; i < 50; ++i) bytes += run;
  }
  expectLongBlocksDecodeAsPython(bytes, "runs",
                                 {1.0, 2.0, 3.0, 5.0, 7.0, 16.0, 17.0, 31.0, 100.0, 300.0, 700.0});
}

// Emoji among words, by blocks of two windows to a few hundred bytes: first with a stray byte every thirty
// characters or so, where the stream takes the long pieces' copy for blocks of emoji from 192 bytes, then
// mixed with other letters and with stray or cut sequences every few characters, where it goes back to the
// usual one, then as at first again, and last with cut characters among the stray bytes, which that copy
// takes too where they are as far apart.
TEST_F(Channels, ShortBlocksOfFourByteCharactersWithMalformedBytesDecodeAsPythonDoes) {
  char const* const words[] = {"\U0001F600", "\U0001F680 ", "sun ", "\U0001F327\U0001F308", "ж", "\n"};
  char const* const faults[] = {"\x80", "\xBF\xBF", "\xF0\x9F\x98", "\xFF", "\xF4\x90\x80\x80", "\xC3"};
  std::mt19937 random(34);
  std::string bytes;
  auto const add = [&](std::size_t size, std::size_t wordKinds, std::size_t faultKinds, unsigned apart) {
    for (size += bytes.size(); bytes.size() < size;) {
      for (auto n = apart / 2 + random() % apart; n > 0; --n) bytes += words[random() % wordKinds];
      bytes += faults[random() % faultKinds];
    }
  };
  add(40'000, 4, 2, 30);
  add(20'000, std::size(words), std::size(faults), 6);
  add(40'000, 4, 4, 30);
  add(40'000, 4, 3, 30);
  expectLongBlocksDecodeAsPython(bytes, "emoji", {32.0, 33.0, 100.0, 128.0, 192.0, 200.0, 255.0});
  // Short blocks among long ones, which take the long pieces' ways between those the share chooses: the
  // choice changes no unit and no count.
  auto const channel = openedForPython(bytes);
  Piece const expected(py.text("decode(data)"), py.scalar<double>("len(data)"));
  for (auto const& blocks : {std::vector{200.0, 300.0}, std::vector{255.0, 255.0, 255.0, 1500.0},
                             std::vector{192.0, 4096.0, 230.0, 600.0}}) {
    channel->seek(0);
    Piece all;
    std::size_t next = 0;
    for (Piece piece; (piece = channel->read(blocks[next++ % blocks.size()])).second > 0;) {
      all.first += piece.first;
      all.second += piece.second;
    }
    EXPECT_TRUE(all == expected) << blocks.size() << " " << blocks.front();
  }
}

// Long blocks of text whose short runs of ASCII take turns with other characters, as in mostly-ASCII text
// with an accented letter or a symbol in every word or two, are widened window by window until a malformed
// sequence, now and then, where the usual way takes over to the end of the block; shorter blocks the usual
// way alone, and faulted text of 1 KiB or more after windows.
TEST_F(Channels, LongBlocksOfAsciiMixedCloselyWithOtherCharactersDecodeAsPythonDoes) {
  auto const& others = test::kUtf8Edges;
  char const* const words[] = {"station,", "2026-03-05,", "12.5,",       "overcast,",
                               "1013.2,",  "north-east,", "light rain,", "Zürich,",
                               "Genève,",  "中,",         "\U0001F327,", "\n"};
  // Without malformed sequences, and with one in about 300 words.
  for (unsigned const faultEvery : {0u, 300u}) {
    std::mt19937 random(37);
    std::string bytes;
    while (bytes.size() < 300'000) {
      bool const fault = faultEvery != 0 && random() % faultEvery == 0;
      bytes += fault ? others[random() % std::size(others)] : words[random() % std::size(words)];
    }
    // Pieces shorter than 16 KiB go the usual way, or after windows from 1 KiB where a malformed sequence
    // came before; longer ones are looked at themselves.
    expectLongBlocksDecodeAsPython(bytes, std::to_string(faultEvery));
  }
}

// Long pieces of ASCII text with malformed bytes go on after the window that holds one, and ASCII with random
// bytes has windows of lone malformed bytes widened whole, once the pieces before have shown such text; a
// piece of other text that comes between sends the stream back to the usual way. Blocks of a kilobyte and
// a byte either side, and lengths that leave a character cut between pieces, take turns between the ways.
TEST_F(Channels, LongBlocksOfFaultedAsciiDecodeAsPythonDoes) {
  std::mt19937 random(5);
  std::string words;  // ASCII with a malformed byte in every few words
  while (words.size() < 400'000) {
    for (int w = random() % 4; w >= 0; --w) words += "plain words ";
    words += random() % 2 ? "\xFF" : "\x80";
  }
  std::string noisy;  // ASCII with one random byte in ten
  while (noisy.size() < 400'000) {
    noisy += random() % 10 == 0 ? static_cast<char>(random() % 256) : static_cast<char>(' ' + random() % 95);
  }
  auto const& others = test::kUtf8Edges;
  std::string mixed = noisy.substr(0, 200'000);
  for (int i = 0; i < 2000; ++i) {
    mixed += others[random() % std::size(others)];
    mixed += noisy.substr(random() % 300'000, random() % 3000);
  }
  expectLongBlocksDecodeAsPython(words, "words");
  expectLongBlocksDecodeAsPython(noisy, "noisy");
  expectLongBlocksDecodeAsPython(mixed, "mixed", {1023.0, 1024.0, 1025.0, 2047.0, 3001.0, 65'537.0});
}

// Long blocks of emoji text with a cut character every thirty bytes or so, and of mostly-ASCII text with a
// stray byte as often, are widened one character at a time once the blocks before have shown such text, from
// the block's first byte; accented Latin with cut letters between them sends the stream back to the windows.
// Blocks of 64 to 255 bytes of such emoji text go so too, and shorter ones keep the windows whatever the
// blocks before chose.
TEST_F(Channels, LongBlocksOfTextWithCloseMalformedBytesDecodeAsPythonDoes) {
  char const* const emoji[] = {"ok \U0001F600 ", "rain \U0001F327 ", "sun \u2600\uFE0F ", "yes ", "\n"};
  char const* const mostly[] = {"station,", "12.5,", "Zürich,", "Genève,", "\U0001F327,", "\n"};
  char const* const latin[] = {"élève ", "garçon ", "près ", "déjà ", "\n"};
  std::mt19937 random(38);
  std::string bytes;
  auto const add = [&](std::span<char const* const> words, char const* fault, std::size_t size) {
    for (size += bytes.size(); bytes.size() < size;) {
      for (auto n = 2 + random() % 6; n > 0; --n) bytes += words[random() % words.size()];
      bytes += fault;
    }
  };
  add(emoji, "\xF0\x9F\x98 ", 150'000);
  add(latin, "\xC3 ", 30'000);
  add(mostly, "\x80", 150'000);
  add(emoji, "\xF0\x9F\x98 ", 100'000);
  expectLongBlocksDecodeAsPython(bytes, "close");
  expectLongBlocksDecodeAsPython(bytes, "close",
                                 {32.0, 63.0, 64.0, 65.0, 79.0, 80.0, 100.0, 191.0, 192.0, 255.0});
}

// Long blocks of ASCII text with an accented letter in every ten words or so are widened by runs of ASCII
// once the blocks before have shown such text, to a malformed sequence, now and then, where the usual way
// takes over to the end of the block and the text is looked at again only after a while; pieces of 16 KiB or
// more are looked at themselves. Blocks of 560 bytes to 1 KiB that begin with ASCII take the long pieces' way
// at once once that is chosen, and shorter ones the copy for blocks that begin with ASCII.
TEST_F(Channels, LongBlocksOfAsciiWithSparseLettersDecodeAsPythonDoes) {
  auto const& others = test::kUtf8Edges;
  char const* const words[] = {
      "sunny weather ", "in the north ", "tonight and ", "café ", "later on, ", "\n", "naïve ", "中 "};
  // Without malformed sequences, and with one in about 500 words.
  for (unsigned const faultEvery : {0u, 500u}) {
    std::mt19937 random(47);
    std::string bytes;
    while (bytes.size() < 300'000) {
      bool const fault = faultEvery != 0 && random() % faultEvery == 0;
      unsigned const word = random() % 40;  // mostly the ASCII ones
      bytes += fault ? others[random() % std::size(others)] : words[word < 37 ? word % 5 : word - 32];
    }
    expectLongBlocksDecodeAsPython(bytes, std::to_string(faultEvery),
                                   {256.0, 300.0, 512.0, 559.0, 560.0, 600.0, 1000.0, 1023.0, 1024.0, 1500.0,
                                    4096.0, 16'383.0, 65'536.0, 1e30});
  }
}

// Blocks of 192 to 255 bytes of mostly-ASCII text take the runs of long pieces once a look has found such
// text, and leave them where looks find other text, at a malformed byte and at a long block; blocks of 96 to
// 191 bytes that do not begin with ASCII take runs of ASCII too once a look at one of them has found such
// text, and leave them where a look finds other text or at a malformed byte. Here stretches of mostly-ASCII
// text take turns with Cyrillic text, with faulted mostly-ASCII text, with sparser accents and with ASCII
// alone, and are read by blocks of those lengths, and by blocks of 200 and 300 bytes by turns.
TEST_F(Channels, ShortBlocksOfMostlyAsciiTextDecodeAsPythonDoes) {
  char const* const mostly[] = {"station,", "2026-03-05,", "12.5,",       "overcast,",   "1013.2,",
                                "Zürich,",  "Genève,",     "\U0001F327,", "light rain,", "\n"};
  char const* const cyrillic[] = {"станция, ", "пасмурно, ", "лёгкий дождь, ", "\n"};
  char const* const sparse[] = {"sunny weather ", "in the north ", "tonight and ", "café ", "later on, "};
  auto const& faults = test::kUtf8Edges;
  std::mt19937 random(192);
  std::string bytes;
  auto const add = [&](auto const& words, std::size_t size, unsigned faultEvery) {
    for (size += bytes.size(); bytes.size() < size;) {
      bool const fault = faultEvery != 0 && random() % faultEvery == 0;
      bytes += fault ? faults[random() % std::size(faults)] : words[random() % std::size(words)];
    }
  };
  add(mostly, 60'000, 0);
  add(cyrillic, 20'000, 0);
  add(mostly, 40'000, 0);
  add(mostly, 20'000, 40);
  add(mostly, 40'000, 0);
  add(sparse, 30'000, 0);
  add(mostly, 40'000, 0);
  bytes += std::string(20'000, 'a');
  add(mostly, 40'000, 0);
  expectLongBlocksDecodeAsPython(
      bytes, "mostly",
      {95.0, 96.0, 100.0, 127.0, 128.0, 150.0, 191.0, 192.0, 200.0, 231.0, 255.0, 256.0, 300.0});
  auto const channel = openedForPython(bytes);
  Piece const expected(py.text("decode(data)"), py.scalar<double>("len(data)"));
  Piece all;
  for (int block = 0;; ++block) {
    Piece const piece = channel->read(block % 5 == 4 ? 300.0 : 200.0);
    if (piece.second == 0) break;
    all.first += piece.first;
    all.second += piece.second;
  }
  EXPECT_TRUE(all == expected);
}

// A block or a record that begins with ASCII is widened sixteen bytes at a time up to its first other byte,
// then a character at a time between runs of ASCII until longer characters come close together, and its last
// few bytes together with the ASCII before them. Runs of ASCII of every length up to a few windows, and one
// longer than the stretch taken so, lie between characters of every length and broken sequences, and lines
// go on from ASCII into dense longer characters; they are read by blocks of lengths around one to three
// windows, of a few hundred bytes, by one long block, and by lines.
TEST_F(Channels, RunsOfAsciiOfAnyLengthReadAlikeByBlocksAndByLines) {
  auto const& others = test::kUtf8Edges;
  std::string bytes;
  for (std::size_t length = 0; length <= 80; ++length) {
    for (std::size_t i = 0; i < length; ++i)
      bytes += static_cast<char>(length % 7 == 0 ? '\n' : 'a' + i % 26);
    bytes += others[length % std::size(others)];
  }
  // Lines that begin with ASCII and go on with longer characters and broken sequences close together.
  for (char const* dense : {"é", "中", "\U0001F600", "é\x80中\xFF", "\xE2\x82"}) {
    bytes += std::string(20, 'd');
    for (int i = 0; i < 40; ++i) bytes += dense;
    bytes += "xyz\n";
  }
  bytes += std::string(1100, 'q') + "\xE2\x82";
  auto const channel = openedForPython(bytes);
  std::string const expected = py.text("decode(data)");
  std::vector<double> blocks{100, 300};
  for (double block = 14; block <= 50; ++block) blocks.push_back(block);
  for (double const block : blocks) {
    for (double const first : {block, 3.0}) {  // the second block begins inside a character, or not
      channel->seek(0);
      Piece whole = channel->read(first);
      for (Piece piece; (piece = channel->read(block)).second > 0;) {
        whole.first += piece.first;
        whole.second += piece.second;
      }
      EXPECT_EQ(whole.first, expected) << block << " " << first;
      EXPECT_EQ(whole.second, static_cast<double>(bytes.size())) << block << " " << first;
    }
  }
  channel->seek(0);
  EXPECT_EQ(channel->read(1e6), Piece(expected, static_cast<double>(bytes.size())));
  channel->seek(0);
  std::string lines;
  for (Piece piece; (piece = channel->readUpTo("\n")).second > 0;) lines += piece.first;
  EXPECT_EQ(lines, expected);
}

TEST_F(Channels, RecordsAreThoseOfPython) {
  auto const channel = openedOnMixture(70'000);
  std::pair<char const*, char const*> const cases[] = {
      {"\r\n", "data.splitlines(keepends=True)"},
      {";;", "re.split(b'(?<=;)', data)"},
      {"€", "re.split('(?<=€)'.encode(), data)"},
      {"\x1A", "re.split(b'(?<=\\xf0\\x9f\\x98\\x80)', data)"},
      {"#", "[data]"},
  };
  for (auto const& [eor, records] : cases) {
    channel->seek(0);
    std::string joined;
    std::vector<double> counts;
    for (Piece piece; (piece = channel->readUpTo(eor)).second > 0;) {
      joined += piece.first + '|';
      counts.push_back(piece.second);
    }
    py.run(std::string("records = ") + records);
    EXPECT_TRUE(joined == py.text("''.join(decode(r) + '|' for r in records)")) << records;
    EXPECT_EQ(counts, py.get<double>("[len(r) for r in records]")) << records;
  }
}

// Lines are found sixteen bytes at a time, and mostly-ASCII ones are widened apart from others, so here
// lines of every length around those sixteen end in each way, with none, a few or many longer characters
// and broken sequences, and the file ends after a last line of each length around them too.
TEST_F(Channels, LinesOfAnyLengthAreThoseOfPython) {
  auto const& others = test::kUtf8Edges;
  char const* const ends[] = {"\n", "\r", "\r\n"};
  std::mt19937 random(40);
  std::string lines;
  for (std::size_t length = 0; length <= 70; ++length) {
    for (std::size_t count : {0, 1, 2, 3, 12}) {
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char>(' ' + random() % 95);
      for (std::size_t i = 0; i < count; ++i) {
        line.insert(random() % (line.size() + 1), others[random() % std::size(others)]);
      }
      lines += line + ends[random() % std::size(ends)];
    }
  }
  for (std::size_t const last : {0, 1, 15, 16, 17, 31, 32, 33, 47}) {
    std::string bytes = lines;
    for (std::size_t i = 0; i < last; ++i) bytes += static_cast<char>('a' + i % 26);
    if (last == 33) bytes += "\xE2\x82";
    auto const channel = openedForPython(bytes);
    std::string joined;
    std::vector<double> counts;
    for (Piece piece; (piece = channel->readUpTo("\r\n")).second > 0;) {
      joined += piece.first + '|';
      counts.push_back(piece.second);
    }
    py.run("records = data.splitlines(keepends=True)");
    EXPECT_TRUE(joined == py.text("''.join(decode(r) + '|' for r in records)")) << last;
    EXPECT_EQ(counts, py.get<double>("[len(r) for r in records]")) << last;
  }
}

TEST_F(Channels, ARecordStartsWithTheCharacterThatABlockCut) {
  auto const channel = opened("abcd€x\n\x80y");
  EXPECT_EQ(channel->read(5), Piece("abcd", 5));
  EXPECT_EQ(channel->readUpTo("\n"), Piece("€x\n", 4));
  EXPECT_EQ(channel->readUpTo("\n"), Piece("\uFFFDy", 2));
  EXPECT_EQ(channel->readUpTo("\n"), Piece("", 0));
}

TEST_F(Channels, SkipLandsBetweenCharacters) {
  auto const channel = opened("é\U0001F600\x80\x80z\xE2\x82");
  struct {
    double from, n, moved;
  } const cases[] = {{0, 0, 0}, {0, 1, 2},   {1, 0, 1},     {0, 3, 6}, {0, 7, 7},
                     {6, 1, 1}, {0, 10, 11}, {2, 1e300, 9}, {11, 1, 0}};
  for (auto const& [from, n, moved] : cases) {
    channel->seek(from);
    EXPECT_EQ(channel->skip(n), moved) << from << " + " << n;
    EXPECT_EQ(channel->tell(), from + moved);
  }
}

TEST_F(Channels, PositionsOutsideTheFileMeanItsEnd) {
  auto const channel = opened("abc");
  for (double const position : {3.0, 4.0, -1.0, 1e300, -1e300, std::nan("")}) {
    channel->seek(-0.5);
    EXPECT_EQ(channel->read(0), Piece("", 0));
    EXPECT_EQ(channel->tell(), 0);
    channel->seek(position);
    EXPECT_EQ(channel->tell(), 3) << position;
  }
  EXPECT_EQ(test::describe(runtime::callFunction("read", 0, {channel->object, matrix::scalar(9.0)})[0]),
            "char 0x0 ''");
}

TEST_F(Channels, WhatIsAppendedIsReadOnce) {
  auto const channel = opened("ab");
  std::ofstream(folder / "file", std::ios::app) << "cd";
  EXPECT_EQ(channel->read(100), Piece("abcd", 4));
  EXPECT_EQ(channel->read(100), Piece("", 0));
}

TEST_F(Channels, StatesAndTheirErrors) {
  Channel const channel(folder.write("one", "abc"));
  EXPECT_ERROR_ID(runtime::callFunction("read", 1, {channel.object}), kError + "channelNotOpen");
  EXPECT_ERROR_ID(runtime::callFunction("skip", 1, {channel.object}), "Vexor:maxrhs");
  EXPECT_ERROR_ID(channel.readUpTo("\n"), kError + "channelNotOpen");
  EXPECT_ERROR_ID(channel.skip(1), kError + "channelNotOpen");
  EXPECT_ERROR_ID(channel.tell(), kError + "channelAlreadyClosed");
  EXPECT_ERROR_ID(channel.seek(0), kError + "channelAlreadyClosed");
  EXPECT_ERROR_ID(channel.close(), kError + "channelAlreadyClosed");

  channel.open();
  EXPECT_ERROR_ID(channel.open(), kError + "channelAlreadyOpen");
  EXPECT_ERROR_ID(channel.read(-1), kError + "invalidByteCount");
  EXPECT_ERROR_ID(channel.skip(std::nan("")), kError + "invalidByteCount");
  EXPECT_ERROR_ID(channel.readUpTo(""), "Vexor:mustBeCharRow");
  channel.skip(2);
  channel.close();
  channel.open();
  EXPECT_EQ(channel.tell(), 0);

  channel.close();
  std::remove((folder / "one").c_str());
  EXPECT_ERROR_ID(channel.open(), kError + "channelOpenError");
  EXPECT_ERROR_ID(channel.tell(), kError + "channelAlreadyClosed");
}

TEST_F(Channels, NeedExactlyOneFile) {
  folder.write("one", "");
  folder.write("two", "");
  EXPECT_ERROR_ID(Channel(folder.path()).open(), kError + "channelOpenError");
  EXPECT_ERROR_ID(Channel(runtime::Inputs{}).open(), kError + "channelOpenError");
  EXPECT_ERROR_ID(Channel(folder / "three"), kError + "fileNotFound");
  EXPECT_ERROR_ID(Channel(std::string("file://elsewhere/a")), "Vexor:datastoreio:pathlookup:invalidIRI");
  EXPECT_ERROR_ID(Channel(runtime::Inputs{matrix::scalar(1.0)}), "Vexor:mustBeCharRow");
  EXPECT_ERROR_ID(Channel(runtime::Inputs{text("a"), text("b")}), "Vexor:maxrhs");
}

}  // namespace
