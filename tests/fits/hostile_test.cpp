// Hostile headers, one for each way that a header can crash, hang or mislead CFITSIO, through the operations
// that would have it read them. Each runs in a child process with a time limit, so that a crash or a hang
// fails its own case and nothing else.

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

#include "tests/fits/fixture.hpp"

namespace test::fits {
namespace {

// The limit covers one call of `isolated`, so all operations of a script share it; it is not
// renewed for each line.
constexpr int kSecondsPerCase = 30;

// Runs `body` in a child and answers what it wrote, or how it ended if it did not end normally.
std::string isolated(std::function<std::string()> const& body) {
  // The report has to travel through a pipe, because the child works on a copy of the parent's
  // memory: what `body` changes in variables that it captured is lost when the child ends. Only
  // changes to files on disk are seen by both.
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return "no pipe";
  pid_t const child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    std::string const report = body();
    // The report is sent in one piece after `body` has returned. A crash or a hang in the middle
    // therefore leaves it empty, and the parent answers just "signal 11" or "hang", without the
    // outcomes that came before.
    ssize_t const written = write(pipe_ends[1], report.data(), report.size());
    // The child must not return into the test runner, which would go on with the remaining tests a
    // second time. `_exit` also skips exit handlers and the flushing of stdio buffers copied from
    // the parent, whose output would otherwise appear twice.
    _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
  }
  // The parent has to give up its own write end. While any write end is open, `read` does not see
  // the end of the data, and a child that ended normally would be taken for hung at the deadline.
  close(pipe_ends[1]);
  std::string report;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kSecondsPerCase);
  bool hung = false;
  for (;;) {
    // The time left is computed anew in each round from a fixed deadline, so that neither an
    // interrupted `poll` nor a report that arrives in pieces extends the limit. The cast rounds
    // down: less than a millisecond counts as 0 and ends the wait.
    auto const left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      hung = true;
      break;
    }
    pollfd reading{pipe_ends[0], POLLIN, 0};
    // A timeout gives 0 and an interrupting signal -1; both go back to the top, where the deadline
    // decides. A child that dies without writing also wakes `poll`, since the closing of its end
    // is reported as an event, and `read` then returns 0.
    if (poll(&reading, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    ssize_t const count = read(pipe_ends[0], buffer, sizeof buffer);
    // 0 means that the child's end is closed, by its exit or by its death; which of the two it was
    // is found out from `waitpid` below.
    if (count <= 0) break;
    report.append(buffer, count);
  }
  close(pipe_ends[0]);
  // The kill has to come before `waitpid`, which would otherwise wait for a child that does not
  // end. `waitpid` is called in the other cases too, so that finished children do not pile up as
  // zombies.
  if (hung) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // This is tested before the signal, because a child killed above would otherwise be reported as
  // "signal 9".
  if (hung) return report + "hang";
  if (WIFSIGNALED(status)) return report + "signal " + std::to_string(WTERMSIG(status));
  return report;
}

// One case of a table: `what` names it in a failure, `edits` is Python code that works on the
// `data` of `makeFile` through the helpers defined there, and `script` holds operations with their
// expected outcomes in the form that `outcomes` and `expected` read. `script` is a std::string
// because some entries are put together from pieces.
struct Trap {
  char const* what;
  char const* edits;
  std::string script;
};

// The file is made in the parent and the script runs in a child, which finds the file by its path.
// The same script text is read twice: `outcomes` takes the part of a line before the arrow and
// runs it, `expected` takes the part behind it, so an operation and its outcome stay on one line.
class Hostile : public FitsTest {
 protected:
  // Makes the trap's file, runs its script after `opening`, and expects its outcomes and the file unchanged.
  void expectTrapped(Trap const& trap, std::string const& opening) {
    SCOPED_TRACE(trap.what);
    makeFile(trap.edits);
    // The bytes are taken after the edits and before the script, so the comparison below is with
    // the hostile file as it was offered, not with the file before its edits.
    std::string const before = readFile(path);
    std::string const script = opening + trap.script;
    EXPECT_EQ(outcomes(script), expected(script));
    // Comparing inside EXPECT_TRUE keeps a failure to one short message; EXPECT_EQ would print
    // both binary files.
    EXPECT_TRUE(readFile(path) == before) << "the file changed";
  }

  // A file with an HDU of every kind: an image, a binary table with a variable-length column, a Rice image,
  // an ASCII table, a GZIP image and an image of two axes. `edit` changes records of the HDU it names.
  void makeFile(std::string const& edits) {
    // The HDUs are numbered from 1 in the order of the list. The binary table (2) has 2 rows of 12
    // bytes, 4 for `n` and 8 for the descriptor of `v`, and a heap of three 4-byte integers, 12
    // bytes. So a PCOUNT of 4 is less than its descriptors reach, and a THEAP of 2874 lets the
    // heap end at 2886, past the 2880-byte block. `find` does not stop at the end of an HDU, so
    // edits must name a key that the HDU has. `add` needs a free record behind END.
    py.run(R"(
      x = np.arange(64 * 48, dtype='i4').reshape(48, 64)
      table = fits.BinTableHDU.from_columns([fits.Column('n', 'J', array=[1, 2]), fits.Column('v', 'PJ()', array=[[1], [2, 3]])])
      ascii = fits.TableHDU.from_columns([fits.Column('a', 'I4', ascii=True, array=[1, 2])])
      fits.HDUList([fits.PrimaryHDU(np.arange(4, dtype='u1')), table, fits.CompImageHDU(x), ascii,
                    fits.CompImageHDU(x[:8, :8], compression_type='GZIP_1'), fits.ImageHDU(np.ones((3, 2)))]).writeto(path, overwrite=True)
      data = bytearray(open(path, 'rb').read())
      starts = [at for at in range(0, len(data), 2880) if data[at:at + 9] in (b'SIMPLE  =', b'XTENSION=')]
      def find(hdu, key):
        at = starts[hdu - 1]
        while data[at:at + 8] != key.ljust(8).encode(): at += 80
        return at
      def card(hdu, key, text): at = find(hdu, key); data[at:at + 80] = text.ljust(80).encode()
      def put(hdu, key, value): card(hdu, key, f'{key:8}= {value:>20}')
      def add(hdu, text): at = find(hdu, 'END'); data[at:at + 160] = text.ljust(80).encode() + b'END'.ljust(80)
      def again(hdu, key, text): add(hdu, bytes(data[find(hdu, key):][:80]).decode()); card(hdu, key, text)
    )");
    // The edits run in the same Python namespace as the code above and the line below, so they may
    // change `data` in place, cut it or assign it anew. `del data[starts[5] + 439:]`, for example,
    // ends the file 39 bytes into the sixth record of HDU 6, as 439 = 5 * 80 + 39.
    py.run(edits);
    // Nothing reaches the file before this line: until now it holds the valid version written
    // above.
    py.run("open(path, 'wb').write(data)");
  }

  // Runs the operations, one a line, each as "name arguments => expected", in a child, and answers what
  // each gave: "ok" or the error's key and arguments. "open NAME MODE" opens `{}` (the file) under a name.
  std::string outcomes(std::string const& script) {
    // CFITSIO runs in the child here, so open files and whatever state a trap leaves in the
    // library vanish with it, and the next case starts from the parent's state.
    return isolated([&] {
      std::ostringstream report;
      std::istringstream lines(script);
      // An open that fails leaves `file` as it was. A script that expects a refused open therefore
      // also has one that succeeds, so that the closing line below gets a file and not this 0.0.
      Value file = 0.0;
      for (std::string line; std::getline(lines, line);) {
        // Blank lines are skipped here and in `expected` alike; the two must agree on this, or the
        // outcomes would be compared out of step.
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        // Without an arrow `find` gives npos, and `substr` then takes the whole line.
        std::string const call = line.substr(0, line.find(" =>"));
        report << outcome(call, file) << '\n';
      }
      // After the last operation the file must still answer and close. Closing is a step of its
      // own in the report because CFITSIO finishes the current HDU then, so a change wrongly let
      // through may do its harm only here.
      report << "then " << outcome("get_hdu_num", file) << ", " << outcome("close_file", file) << '\n';
      return report.str();
    });
  }

  // The expected outcomes of a script, from its lines.
  static std::string expected(std::string const& script) {
    std::ostringstream report;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      // A line without an arrow expects "ok". From "get_num_hdus => invalidTileSize 3 1 0" the
      // text behind the 3 characters of the arrow and its blank is kept, "invalidTileSize 3 1 0".
      std::size_t const arrow = line.find("=> ");
      report << (arrow == std::string::npos ? "ok" : line.substr(arrow + 3)) << '\n';
    }
    // This has to match the closing line that `outcomes` adds: a refusal must not cost the caller
    // the open file.
    return report.str() + "then ok, ok\n";
  }

  static std::string describe(Message const& error);

 private:
  std::string outcome(std::string const& call, Value& file) {
    // Words are split at blanks, which is why a text argument writes its own blanks as '~'.
    std::istringstream words(call);
    std::string name;
    words >> name;
    Values inputs;
    if (name == "open") {
      std::string pattern;
      int mode = 0;
      words >> pattern >> mode;
      std::size_t const at = pattern.find("{}");
      pattern.replace(at, 2, path);
      // The 6 letters of "blanks" give way to 1100 real blanks, which could not be written in a
      // script since they would be taken as separators.
      if (pattern.starts_with("blanks")) pattern = std::string(1100, ' ') + pattern.substr(6);
      // The new file is assigned inside the call that catches the error, so it replaces the
      // earlier one only when the open succeeds.
      Message const error = errorOf([&] { file = run({"open_file", pattern, mode}); });
      return describe(error);
    }
    // The order is the operation's name, the current file, then the arguments: "movabs_hdu i:3"
    // becomes {"movabs_hdu", file, 3} with the 3 as an int64.
    inputs.push_back(name);
    inputs.push_back(file);
    for (std::string word; words >> word;) inputs.push_back(argument(word));
    return describe(errorOf([&] { run(inputs); }));
  }

  // "i:5" an int64, "d:3" a double, "n:1,2" a double row, "s:text" a text ('~' for a blank), "c:" an empty
  // cell, "p:" a 4 x 4 int16 image.
  static Value argument(std::string const& word) {
    // The letter and the colon are dropped; a word must have at least these two characters.
    std::string rest = word.substr(2);
    // The letter fixes the class of the value, and this can decide the outcome: NAXIS1 given as
    // "d:3" is expected to end in libraryError 213, whereas NAXIS2 given as "i:1000" is accepted
    // in a test below.
    switch (word[0]) {
      case 'i': return matrix::scalar<std::int64_t>(std::stoll(rest));
      case 'd': return std::stod(rest);
      // "s:~~BINTABLE" gives "  BINTABLE", and "s:''" an empty text, as used for the comment of a
      // key.
      case 's': std::replace(rest.begin(), rest.end(), '~', ' '); return rest == "''" ? std::string() : rest;
      case 'c': return Strings{};
      case 'n': {
        Numbers numbers;
        std::istringstream items(rest);
        for (std::string item; std::getline(items, item, ',');) numbers.push_back(std::stod(item));
        return numbers;
      }
      // Any letter not listed ends here; the scripts use "p:". The array's class goes with the
      // datatype 21, a short, that they pass after it.
      default: return array<short>({4, 4});
    }
  }
};

// Reduces an error to the words that the scripts expect. The key is what follows the last ':' of
// the identifier; if there is none, npos + 1 is 0 and the whole identifier is kept.
std::string Hostile::describe(Message const& error) {
  if (error.id == "no error") return "ok";
  std::string found = error.id.substr(error.id.rfind(':') + 1);
  std::vector<std::string> arguments = error.arguments;
  // Of a library error only the first argument is compared, the status, as in "libraryError 213".
  if (found.starts_with("library")) arguments.resize(1);
  // What remains is the HDU, the key and its value, as in "invalidHeader 3 ZVAL1 0".
  if (found == "invalidHeader") arguments.resize(3);  // The reason is for people.
  for (std::string const& argument : arguments) found += ' ' + argument;
  return found;
}

// Files that CFITSIO would crash on, hang on, abort on or write over, as they come from a stranger.
Trap const kFileTraps[] = {
    {"a key in lower case", "card(3, 'ZTILE1', 'ztile1  =                    0')",
     "open {} 0\nget_num_hdus => invalidTileSize 3 1 0\nmovabs_hdu i:3 => invalidTileSize 3 1 0"},
    {"a false ZIMAGE before a true one",
     "put(3, 'ZIMAGE', 'F'); card(3, 'ZTENSION', 'ZIMAGE  =                    T'); put(3, 'ZTILE1', 0)",
     "open {} 0\nget_num_hdus => invalidTileSize 3 1 0"},
    {"blanks before XTENSION's value", "card(3, 'XTENSION', \"XTENSION= '  BINTABLE'\"); put(3, 'ZTILE1', 0)",
     "open {} 1\nget_num_hdus => invalidTileSize 3 1 0\nmovnam_hdu i:0 s:NONE i:0 => invalidTileSize 3 1 0"},
    {"a header closed by END=", "card(2, 'END', 'END='); put(3, 'ZTILE1', 0)",
     "open {} 0\nget_num_hdus => invalidTileSize 3 1 0"},
    {"compress:// with a selection", "put(3, 'ZTILE1', 0)",
     "open compress://{}[3] 0 => invalidTileSize 3 1 0\nopen {} 0"},
    {"file:// with a row filter", "put(3, 'ZTILE1', 0)",
     "open file://{}[1][#row<3] 0 => invalidTileSize 3 1 0\nopen {} 0"},
    {"a long name of leading blanks", "put(3, 'ZTILE1', 0)",
     "open blanks{}[3] 0 => invalidTileSize 3 1 0\nopen {} 0"},
    {"a later image without tiles, behind a growing heap", "put(5, 'ZTILE1', 0)",
     "open {} 1\nmovabs_hdu i:3\nwrite_subset p: i:21 n:1,1 n:4,4 => invalidTileSize 5 1 0"},
    {"a Rice block of no pixels", "put(3, 'ZVAL1', 0)", "open {} 0\nget_num_hdus => invalidHeader 3 ZVAL1 0"},
    {"a Rice block size swapped into 0", "put(3, 'ZVAL1', 4); put(3, 'ZVAL2', 0)", "open {} 0\nget_num_hdus"},
    {"a Rice block of no pixels in a very old file, which is not swapped",
     "card(3, 'ZNAME2', \"ZNAME2  = 'NOISEBIT'\"); put(3, 'ZVAL1', 0); put(3, 'ZVAL2', 32)",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZVAL1 0"},
    {"a Rice block of no pixels beside a pixel size that is no int",
     "put(3, 'ZVAL1', 0); put(3, 'ZVAL2', 2**32)", "open {} 0\nget_num_hdus => invalidHeader 3 ZVAL1 0"},
    {"a dithered image whose random numbers start before the table",
     "card(3, 'ZNAME2', \"ZQUANTIZ= 'SUBTRACTIVE_DITHER_1'\"); card(3, 'ZVAL2', 'ZDITHER0=                   "
     "-5')",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZDITHER0 -5"},
    {"a pixel type of 7 bits, cut into a section", "put(3, 'ZBITPIX', 7)",
     "open {}[3][*,1:2] 0 => invalidHeader 3 ZBITPIX 7\nopen {} 0\nmovabs_hdu i:3 => invalidHeader 3 ZBITPIX "
     "7"},
    {"a compressed image of no axes", "put(3, 'ZNAXIS', 0)",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZNAXIS 0"},
    {"a heap before the table", "card(2, 'TTYPE1', 'THEAP   =             -1000000')",
     "open {} 1\nget_num_hdus => invalidHeader 2 THEAP -1000000"},
    {"a compressed image's heap before its table", "card(3, 'ZTENSION', 'THEAP   =             -1000000')",
     "open {} 1\nmovabs_hdu i:3 => invalidHeader 3 THEAP -1000000"},
    {"a heap far beyond the data", "card(2, 'TTYPE1', 'THEAP   =        1099511627776')",
     "open {} 0\nget_num_hdus => invalidHeader 2 THEAP 1099511627776"},
    {"a primary array of 2^62 pixels, opened for writing", "put(1, 'NAXIS1', 2**62)",
     "open {} 1 => invalidHeader 1 NAXIS1 4611686018427387904\nopen {} 0\nget_num_hdus"},
    {"an ASCII table of 2^62 rows, opened for writing", "put(4, 'NAXIS2', 2**62)",
     "open {} 1\nget_num_hdus => invalidHeader 4 NAXIS2 4611686018427387904"},
    {"an ASCII table of 2^62 bytes, opened for writing", "put(4, 'NAXIS2', 2**60)",
     "open {} 1\nget_num_hdus => invalidHeader 4 NAXIS2 1152921504606846976"},
    {"descriptors of 2^58 rows, opened for writing", "put(2, 'NAXIS2', 2**58)",
     "open {} 1\nget_num_hdus => invalidHeader 2 NAXIS2 288230376151711744\nopen {} 0\nget_num_hdus"},
    {"a heap of 2^40 bytes, opened for writing", "put(2, 'PCOUNT', 2**40)",
     "open {} 1\nmovabs_hdu i:2 => invalidHeader 2 PCOUNT 1099511627776"},
    {"a row filter over 2^31 - 1 rows", "put(2, 'NAXIS2', 2**31 - 1)",
     "open {}[1][#row>0] 0 => invalidHeader 2 NAXIS2 2147483647\nopen {} 0"},
    {"sizes whose product overflows", "put(6, 'NAXIS1', 2**40); put(6, 'NAXIS2', 2**40)",
     "open {} 0\nget_num_hdus => invalidHeader 6 NAXIS2 1099511627776"},
    {"a long text where CFITSIO reads an integer", "card(3, 'ZTILE1', \"ZTILE1  = '\" + 'X' * 40 + \"'\")",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZTILE1 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX'"},
    {"a long integer that overflows, where CFITSIO reads an integer (found by fuzzing)",
     "put(3, 'ZTILE1', '1' * 30)",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZTILE1 111111111111111111111111111111"},
    {"rows shorter than their columns", "put(2, 'NAXIS1', 0)",
     "open {} 0\nget_num_hdus => invalidHeader 2 NAXIS1 0"},
    {"a negative group count", "put(6, 'GCOUNT', -1)",
     "open {} 0\nget_num_hdus => invalidHeader 6 GCOUNT -1"},
    {"a tile size written with HIERARCH", "card(3, 'ZTILE1', 'HIERARCH ZTILE1 = 0')",
     "open {} 0\nget_num_hdus => invalidTileSize 3 1 0"},
    {"a Rice block size written with HIERARCH", "card(3, 'ZVAL1', 'HIERARCH  ZVAL1  =  0')",
     "open {} 0\nget_num_hdus => invalidHeader 3 ZVAL1 0"},
    {"a GZIP image's heap before its table", "card(5, 'ZTENSION', 'THEAP   =             -1000000')",
     "open {} 1\nget_num_hdus => invalidHeader 5 THEAP -1000000"},
    {"an image row of 2^40 pixels, opened for writing", "put(6, 'NAXIS1', 2**40)",
     "open {} 1\nget_num_hdus => invalidHeader 6 NAXIS1 1099511627776"},
    {"an image's parameters of 2^40 bytes, opened for writing", "put(6, 'PCOUNT', 2**40)",
     "open {} 1\nget_num_hdus => invalidHeader 6 PCOUNT 1099511627776"},
    {"a heap of 2^40 bytes past the data, to be checksummed",
     "card(2, 'TTYPE1', 'THEAP   =        1099511627776')",
     "open {}[2] 1 => invalidHeader 2 THEAP 1099511627776\nopen {} 0\nwrite_chksum => "
     "illegalOperationReadOnlyFile"},
    {"a heap whose descriptors reach past PCOUNT, opened for writing", "put(2, 'PCOUNT', 4)",
     "open {} 1\nmovabs_hdu i:2 => invalidHeader 2 PCOUNT 4\nopen {} 0\nmovabs_hdu i:2"},
    {"a compressed image's heap past PCOUNT, opened for writing", "put(3, 'PCOUNT', 7)",
     "open {} 1\nget_num_hdus => invalidHeader 3 PCOUNT 7\ncreate_img i:8 n:2 => invalidHeader 3 PCOUNT 7"},
    {"a heap that THEAP makes end in the next HDU, opened for writing",
     "put(2, 'PCOUNT', 2850); card(2, 'TTYPE1', 'THEAP   =                 2874')",
     "open {} 1\nmovabs_hdu i:2 => invalidHeader 2 THEAP 2874\nopen {} 0\nmovabs_hdu i:2"},
    {"a file cut inside a header record, counted twice", "del data[starts[5] + 439:]",
     "open {} 1\nget_num_hdus\nget_num_hdus\nmovabs_hdu i:5\nget_num_hdus"},
    {"a column name of 70 characters without quotes (found by fuzzing)",
     "card(2, 'TTYPE1', 'TTYPE1  = ' + 'x' * 70)",
     "open {} 1\nget_num_hdus => invalidHeader 2 TTYPE1 " + std::string(70, 'x') +
         "\nopen {} 0\nmovabs_hdu i:2 => invalidHeader 2 TTYPE1 " + std::string(70, 'x')},
    {"an HDU that CFITSIO cannot read, before others", "put(4, 'NAXIS1', 3)",
     "open {} 1\nget_num_hdus\ncreate_img i:8 n:2 => dataAfterLastHdu 3\n"
     "create_tbl i:2 i:0 c: c: c: s:'' => dataAfterLastHdu 3\nmovabs_hdu i:3\ninsert_rows i:0 i:5000 => "
     "dataAfterLastHdu 3"},
    {"more columns than the header has records, each of which CFITSIO sets up (found by fuzzing)",
     "put(2, 'TFIELDS', 10**7)", "open {} 0\nget_num_hdus => invalidHeader 2 TFIELDS 10000000"},
    {"an ASCII table of more columns than records, opened for writing", "put(4, 'TFIELDS', 10**7)",
     "open {} 1\nmovabs_hdu i:4 => invalidHeader 4 TFIELDS 10000000"},
    {"a column name of 70 characters in a header without END (found by fuzzing)",
     "card(2, 'TTYPE1', 'TTYPE1  =' + ',' * 70); at = find(2, 'END'); "
     "data[at:] = data[at:].replace(b'END' + b' ' * 77, b' ' * 80)",
     "open {} 0\nget_num_hdus => invalidHeader 2 TTYPE1 " + std::string(70, ',')},
    {"a negative row count, after which CFITSIO sets up as many columns as its memory holds (found by "
     "fuzzing)",
     "put(2, 'NAXIS2', -1)", "open {} 0\nget_num_hdus => invalidHeader 2 NAXIS2 -1"},
    {"a column count that is no number, in an ASCII table", "card(4, 'TFIELDS', \"TFIELDS = 'many'\")",
     "open {} 1\nmovabs_hdu i:4 => invalidHeader 4 TFIELDS 'many'"},
    {"a heap size without a value, which CFITSIO reads as 0, with the true size below",
     "again(2, 'PCOUNT', 'PCOUNT  =')",
     "open {} 1\nget_num_hdus => invalidHeader 2 PCOUNT 0\nopen {} 0\nget_num_hdus"},
    {"a compressed image's heap size without a value, with the true size below",
     "again(3, 'PCOUNT', 'PCOUNT  =')",
     "open {}[3] 1 => invalidHeader 3 PCOUNT 0\nopen {} 0\nmovabs_hdu i:3"},
    {"a heap size repeated below without a value, which CFITSIO does not read", "add(2, 'PCOUNT  =')",
     "open {} 1\nget_num_hdus\nmovabs_hdu i:2"},
    {"a column format without a value, which CFITSIO reads as it leaves the HDU, with the format below",
     "again(3, 'TFORM1', 'TFORM1  =')",
     "open {} 1\nmovabs_hdu i:3 => invalidHeader 3 TFORM1 nothing\nopen {} 0\nmovabs_hdu i:3\n"
     "read_subset n:1,1 n:2,2 n:1,1"},
    {"a column format repeated below without a value", "add(2, 'TFORM2  =')",
     "open {}[2] 1 => invalidHeader 2 TFORM2 nothing\nopen {} 0\nmovabs_hdu i:2"},
    {"a tile size repeated further down as a text (found by fuzzing)",
     "card(3, 'EXTNAME', \"ZTILE2  = 'BYTEPIX '\")",
     "open {} 0\nmovabs_hdu i:3 => invalidHeader 3 ZTILE2 'BYTEPIX '\nopen {}[3] 1 => invalidHeader 3 ZTILE2 "
     "'BYTEPIX '"},
};

// These scripts open the file themselves, since the mode and the way of opening are part of the
// trap. Some headers are refused only for writing: 2^58 rows of descriptors fail under mode 1, and
// the same script then opens the file with mode 0 and counts its HDUs. Most plain opens succeed,
// and the refusal comes with the first operation that would read the bad HDU.
TEST_F(Hostile, FilesAreRefusedBeforeCfitsioReadsThem) {
  for (Trap const& trap : kFileTraps) expectTrapped(trap, "");
}

// Changes that would leave a header that CFITSIO crashes on, or cannot read again, as it leaves the HDU.
Trap const kChangeTraps[] = {
    {"a tile size after XTENSION with blanks", "card(3, 'XTENSION', \"XTENSION= '  BINTABLE'\")",
     "movabs_hdu i:3\nupdate_key s:ZTILE1 i:0 s:'' i:0 => invalidTileSize 3 1 0"},
    {"a Rice block of no pixels", "",
     "movabs_hdu i:3\nupdate_key s:ZVAL1 i:0 s:'' i:0 => invalidHeader 3 ZVAL1 0"},
    {"a pixel type of 7 bits", "",
     "movabs_hdu i:3\nupdate_key s:zbitpix i:7 s:'' i:0 => invalidHeader 3 ZBITPIX 7"},
    {"rows of no bytes", "", "movabs_hdu i:2\nupdate_key s:NAXIS1 i:0 s:'' i:0 => invalidHeader 2 NAXIS1 0"},
    {"an ASCII column before the row", "",
     "movabs_hdu i:4\nupdate_key s:TBCOL1 i:0 s:'' i:0 => libraryError 231"},
    {"an ASCII column wider than the row", "",
     "movabs_hdu i:4\nupdate_key s:TFORM1 s:E99.3 s:'' i:0 => libraryError 236"},
    {"an axis written from a double", "",
     "movabs_hdu i:6\nupdate_key s:NAXIS1 d:3 s:'' i:0 => libraryError 213"},
    {"2^62 rows of descriptors", "",
     "movabs_hdu i:2\nupdate_key s:NAXIS2 i:4611686018427387904 s:'' i:0 => invalidHeader 2 NAXIS2 "
     "4611686018427387904"},
    {"a heap of 2^50 bytes", "",
     "movabs_hdu i:2\nupdate_key s:PCOUNT i:1125899906842624 s:'' i:0 => invalidHeader 2 PCOUNT "
     "1125899906842624"},
    {"a heap before the table", "",
     "movabs_hdu i:2\nupdate_key s:THEAP i:-1000000 s:'' i:0 => invalidHeader 2 THEAP -1000000"},
    {"a long text for a compressed image's null value", "",
     "movabs_hdu i:3\nupdate_key s:ZBLANK s:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx s:'' i:0 => "
     "libraryError 407"},
    {"a record named END", "", "update_key s:END i:1 s:'' i:0 => invalidHeader 1 END 1"},
    {"a column name of 70 characters without quotes (found by fuzzing)", "",
     "movabs_hdu i:2\nupdate_key s:TTYPE1 d:9223372036854775808 s:'' i:82 => invalidHeader 2 TTYPE1 "
     "9.223372036854775808" +
         std::string(50, '0')},
    {"a PCOUNT smaller than the heap, which CFITSIO puts back as it leaves the HDU", "",
     "movabs_hdu i:2\nupdate_key s:PCOUNT i:4 s:'' i:0\nmovabs_hdu i:1"},
    {"a required Rice block size deleted", "",
     "movabs_hdu i:3\ndelete_key s:ZVAL1 => invalidHeader 3 ZVAL1 nothing"},
    {"a tile size written with HIERARCH", "",
     "movabs_hdu i:3\nupdate_key s:HIERARCH~ZTILE1 i:0 s:'' i:0 => invalidTileSize 3 1 0\n"
     "update_key s:hierarch~~ztile2 i:-1 s:'' i:0 => invalidTileSize 3 2 -1"},
    {"a heap before the table, written with HIERARCH", "",
     "movabs_hdu i:2\nupdate_key s:HIERARCH~THEAP i:-1000000 s:'' i:0 => invalidHeader 2 THEAP -1000000"},
    {"a required Rice block size deleted under its HIERARCH name", "card(3, 'ZVAL1', 'HIERARCH ZVAL1 = 32')",
     "movabs_hdu i:3\ndelete_key s:HIERARCH~ZVAL1 => invalidHeader 3 ZVAL1 nothing"},
    {"an image axis that no longer matches the tiles", "",
     "movabs_hdu i:3\nupdate_key s:ZNAXIS1 i:100000 s:'' i:0 => libraryError 414"},
    {"an unknown compression", "",
     "movabs_hdu i:3\nupdate_key s:ZCMPTYPE s:BOGUS s:'' i:0 => libraryError 414"},
    {"a compressed image axis more", "",
     "movabs_hdu i:3\nupdate_key s:ZNAXIS i:3 s:'' i:0 => libraryError 202"},
    {"a dithering whose random numbers start before the table",
     "card(3, 'EXTNAME', 'ZDITHER0=          -2000000000')",
     "movabs_hdu i:3\nupdate_key s:ZQUANTIZ s:SUBTRACTIVE_DITHER_1 s:'' i:0 => invalidHeader 3 ZDITHER0 "
     "-2000000000"},
    {"rows that would reach into the next HDU", "",
     "movabs_hdu i:2\nupdate_key s:NAXIS2 i:1073741824 s:'' i:0 => invalidHeader 2 NAXIS2 1073741824\n"
     "movabs_hdu i:4\nupdate_key s:NAXIS2 i:0 s:'' i:0 => invalidHeader 4 NAXIS2 0"},
    {"more columns than the header has records", "",
     "movabs_hdu i:2\nupdate_key s:TFIELDS i:10000000 s:'' i:0 => invalidHeader 2 TFIELDS 10000000"},
    {"a row count that is no number (found by fuzzing)", "",
     "movabs_hdu i:2\nupdate_key s:NAXIS2 s:manyrows s:'' i:0 => invalidHeader 2 NAXIS2 'manyrows'"},
};

// The file is opened for writing once and the bad value comes through the operations. As
// `expectTrapped` compares the bytes at the end, a script here may hold refused changes, or ones
// that are undone by the time the file is closed, such as the PCOUNT of 4 that CFITSIO puts back.
TEST_F(Hostile, ChangesAreRefusedBeforeCfitsioRereadsThem) {
  for (Trap const& trap : kChangeTraps) expectTrapped(trap, "open {} 1\n");
}

// Changes that are accepted leave a header that the next change is checked against; the last HDU may grow,
// and the file with it.
TEST_F(Hostile, ChangesInSequenceAreCheckedOnTheHeaderTheyLeave) {
  // No edits: the file is valid, and the dangerous headers arise from the changes alone.
  makeFile("");
  std::size_t const size = readFile(path).size();
  // ZDITHER0 is accepted at first, because the image is not dithered; it is this stored value that
  // then makes ZQUANTIZ fail. Likewise ZTILE1 must still be recognised after XTENSION has got
  // leading blanks. In HDU 2 the refused PCOUNT and THEAP must leave a header that can still be
  // checksummed.
  std::string const script =
      "open {} 1\nmovabs_hdu i:3\nupdate_key s:XTENSION s:~~BINTABLE s:'' i:0\n"
      "update_key s:ZTILE1 i:0 s:'' i:0 => invalidTileSize 3 1 0\n"
      "update_key s:ZDITHER0 i:-2000000000 s:'' i:0\n"
      "update_key s:ZQUANTIZ s:SUBTRACTIVE_DITHER_1 s:'' i:0 => invalidHeader 3 ZDITHER0 -2000000000\n"
      "movabs_hdu i:2\nupdate_key s:PCOUNT i:1099511627776 s:'' i:0 => invalidHeader 2 PCOUNT 1099511627776\n"
      "update_key s:THEAP i:1099511627776 s:'' i:0 => invalidHeader 2 THEAP 1099511627776\nwrite_chksum\n"
      "movabs_hdu i:6\nupdate_key s:NAXIS2 i:1000 s:'' i:0\nget_num_hdus";
  EXPECT_EQ(outcomes(script), expected(script));
  // The image had 2 x 3 doubles, 48 bytes in one block. 2 x 1000 doubles are 16000 bytes, which
  // need 6 blocks. That the difference is exactly 5 also shows that the records added to the other
  // headers fitted into the blocks they had.
  EXPECT_EQ(readFile(path).size(), size + 5 * 2880) << "the last image's 2 x 1000 doubles take 5 more blocks";
  // A second child opens the file afresh, so this reads what reached the disk, up to the last new
  // row.
  std::string const reread = "open {} 0\nget_num_hdus\nmovabs_hdu i:6\nread_subset n:1,1 n:2,1000 n:1,1";
  EXPECT_EQ(outcomes(reread), expected(reread));
}

// Records that a full header cannot take make CFITSIO insert a block, which moves the HDUs behind it.
TEST_F(Hostile, HeadersDoNotGrowWhereDataFollowTheLastReadableHdu) {
  // A HISTORY record holds 72 characters, so this text takes 40 records. A header block has 36, so
  // the text needs a new block however many records are free.
  std::string const text(72 * 40, 'x');
  // HDU 4 is the unreadable one, hence the 3 in the error: it is the last HDU that can be read.
  // The current HDU is the first, and a block inserted there would move all the data behind it.
  std::string const script = "open {} 1\nget_num_hdus\nwrite_history s:" + text + " => dataAfterLastHdu 3\n" +
                             "update_key s:NOTES s:" + text + " s:'' i:0 => dataAfterLastHdu 3\n";
  expectTrapped({"an HDU that CFITSIO cannot read, before others", "put(4, 'NAXIS1', 3)", script.c_str()},
                "");
}

// CFITSIO copies an image's header by the number of its axes, as many records as the header holds or not: a
// failed insert_img leaves one that is not finished. (Found by fuzzing.)
TEST_F(Hostile, AnUnfinishedImageHeaderIsNotCopied) {
  makeFile("");
  std::string const before = readFile(path);
  // This calls `isolated` directly, because a script works with one file at a time and here two
  // are open together.
  std::string const report = isolated([&] {
    // The '!' lets CFITSIO replace a file of that name if there is one.
    Value const unfinished = run({"create_file", "!" + folder / "new.fits"});
    std::string outcomes = describe(errorOf([&] {
      // The negative axes make the call fail with status 213 after the header has been begun: it
      // says NAXIS = 3, as the refusal of the copy below shows, without being complete.
      run({"insert_img", unfinished, -64, Numbers{-1, -1, 0}});
    }));
    Value const file = open(kReadWrite);
    // The check has to be made on the source's header, as the target is valid. The target must
    // still close normally afterwards and keep its bytes.
    outcomes += ", " + describe(errorOf([&] { run({"copy_hdu", unfinished, file}); }));
    outcomes += ", " + describe(errorOf([&] { run({"close_file", file}); }));
    return outcomes;
  });
  EXPECT_EQ(report, "libraryError 213, invalidHeader 1 NAXIS 3, ok");
  EXPECT_TRUE(readFile(path) == before) << "the file changed";
}

// What the checks let through still works: a file of every kind, counted, moved through and grown.
TEST_F(Hostile, TheSameFilesUntouchedStillWork) {
  makeFile("");
  // The outcomes are written out instead of taken from `expected`: eleven operations, eleven times
  // "ok". The THEAP of 32 leaves a gap behind the 24 bytes of rows, and the heap then ends at 32 +
  // 12 = 44, well inside the block, so it is accepted.
  EXPECT_EQ(outcomes("open {}[5][1:2,1:2] 0\nopen {}[1][#row>0] 0\nopen {} 1\nget_num_hdus\n"
                     "movabs_hdu i:3\nupdate_key s:ZTILE2 i:1 s:'' i:0\n"
                     "movabs_hdu i:2\nupdate_key s:THEAP i:32 s:'' i:0\ndelete_key s:THEAP\nwrite_chksum\n"
                     "create_img i:8 n:2"),
            "ok\nok\nok\nok\nok\nok\nok\nok\nok\nok\nok\nthen ok, ok\n");
  // The child changed the file on disk, so the parent can examine the result here, after the child
  // has closed it.
  expectValid(path);
}

}  // namespace
}  // namespace test::fits
