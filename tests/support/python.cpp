/*
 * Talks to one Python server process over a socket pair, in words that each follow their length.
 * Every public operation becomes a request that carries the object's scope, and its reply is read
 * in full before the next request is sent. Arrays cross as raw bytes together with a NumPy type
 * name and, when sent, their extents. The exchange takes no lock, so requests must not overlap.
 */
#include "tests/support/python.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"

namespace test {
namespace {

// The socket to python_server.py, which describes the messages. The server ends when this process does.
class Server {
 public:
  // The server starts on the first request, not when a Python object is made.
  static Server& instance() {
    static Server server;
    return server;
  }

  // Sent as the eight bytes lie in memory; both ends run on the same machine.
  void sendNumber(std::uint64_t number) {
    transfer(send, reinterpret_cast<char const*>(&number), sizeof number);
  }

  void sendWord(std::string_view word) {
    sendNumber(word.size());
    transfer(send, word.data(), word.size());
  }

  std::string receiveWord() {
    std::uint64_t size = 0;
    transfer(recv, reinterpret_cast<char*>(&size), sizeof size);
    std::string word(size, '\0');
    transfer(recv, word.data(), size);
    return word;
  }

 private:
  Server() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("No socket.");
    socket_ = ends[0];
    // The child finds its end of the socket as descriptor 3.
    startProgram({pythonPath(), "-B", sourcePath("tests/support/python_server.py")}, {{ends[1], 3}});
    // Our copy of the child's end must go, or recv would wait for ever instead of reporting the
    // end once the server has gone.
    close(ends[1]);
  }

  template <class Move, class Byte>
  void transfer(Move move, Byte* bytes, std::size_t size) const {
    // A stream socket may move fewer bytes than asked, so the rest is tried again from where it
    // stopped. An empty word needs no call at all.
    for (Byte* const end = bytes + size; bytes != end;) {
      // Without MSG_NOSIGNAL, sending to a server that has ended would kill this process by
      // SIGPIPE instead of leading to the exception below.
      ssize_t const moved = move(socket_, bytes, static_cast<std::size_t>(end - bytes), MSG_NOSIGNAL);
      if (moved < 0 && errno == EINTR) continue;
      if (moved <= 0) throw std::runtime_error("Python has ended.");
      bytes += moved;
    }
  }

  int socket_;
};

std::string dtypeOf(qxClassID id) {
  return matrix::visit_plain(id, []<class T>(std::type_identity<T>) { return Dtype<T>::name(); });
}

qxClassID classOf(std::string const& dtype) {
  // Counts down, so if two classes share a type name the one with the higher number is chosen.
  for (int id = qxUINT64_CLASS; id >= qxDOUBLE_CLASS; --id) {
    if (dtypeOf(static_cast<qxClassID>(id)) == dtype) return static_cast<qxClassID>(id);
  }
  if (dtype == Dtype<bool>::name()) return qxLOGICAL_CLASS;
  throw std::runtime_error("No array class holds NumPy's type " + dtype);
}

}  // namespace

// Gives each object a distinct scope name: "0", then "1", and so on.
Python::Python() {
  static int count = 0;
  scope_ = std::to_string(count++);
}

Python::~Python() {
  try {
    // An exception that left the destructor would end the program, so it is caught here.
    request({"clear"});
  } catch (std::runtime_error const&) {
    // A server that has ended has nothing left to clear.
  }
}

std::string Python::request(std::vector<std::string_view> const& words) {
  Server& server = Server::instance();
  // The count includes the scope, which goes second: {"run", statements} is sent as 3, "run",
  // scope, statements.
  server.sendNumber(words.size() + 1);
  server.sendWord(words[0]);
  server.sendWord(scope_);
  for (std::size_t i = 1; i < words.size(); ++i) server.sendWord(words[i]);
  bool const succeeded = server.receiveWord() == "ok";
  // The answer is read even after a failure, where it is the error text; left unread, it would be
  // taken for the reply to the next request.
  std::string answer = server.receiveWord();
  if (!succeeded) throw std::runtime_error(answer);
  return answer;
}

void Python::run(std::string_view statements) { request({"run", statements}); }

void Python::setBytes(std::string const& name, std::string const& dtype, Shape const& shape,
                      std::string_view bytes) {
  std::string extents;
  // A shape of {3, 4} is sent as "3 4 ".
  for (std::size_t const extent : shape) extents += std::to_string(extent) + ' ';
  request({"set_array", name, dtype, extents, bytes});
}

void Python::setArray(std::string const& name, qxArray const* array) {
  auto const dims = qxGetDimensions(array);
  auto const setPart = [&](std::string const& partName, void const* data) {
    setBytes(partName, dtypeOf(qxGetClassID(array)), {dims.begin(), dims.end()},
             {static_cast<char const*>(data), qxGetStoredCount(array) * qxGetElementSize(array)});
  };
  setPart(name, qxGetData(array));
  if (!qxIsComplex(array)) return;
  // The two parts are stored apart here but interleaved in NumPy, so the imaginary one travels
  // under a helper name and is merged in Python.
  setPart("_imag", qxGetImagData(array));
  // Single parts make c8, two floats of four bytes; every other class is widened to c16.
  char const* const dtype = qxGetClassID(array) == qxSINGLE_CLASS ? "c8" : "c16";
  // The conversion comes first, since a real NumPy array does not let its imaginary part be set.
  run(name + " = " + name + ".astype('" + dtype + "'); " + name + ".imag = _imag");
}

void Python::setText(std::string const& name, std::string_view text) { request({"set_text", name, text}); }

std::string Python::getBytes(std::string const& expression, std::string const& dtype) {
  return request({"get_array", expression, dtype});
}

matrix::unique_array Python::array(std::string const& expression) {
  // Evaluated once and kept, so that shape, type and both parts describe the same value. Five
  // elements in one dimension become 1 by 5.
  run("_value = np.atleast_2d(" + expression + ")");
  auto const dims = get<qxSize>("_value.shape");
  // Dropping the first character removes the byte order: "<f8" becomes "f8". The real part's type
  // is asked for, so complex values give the type of one component.
  std::string const dtype = text("_value.real.dtype.str[1:]");
  bool const isComplex = scalar<bool>("np.iscomplexobj(_value)");

  auto result = matrix::adopt(
      qxCreateNumericArray(dims.size(), dims.data(), classOf(dtype), isComplex ? qxCOMPLEX : qxREAL));
  auto const getPart = [&](char const* part, void* data) {
    // The bytes fill the array exactly, because it was created with this shape and the class for
    // this type.
    getBytes(part, dtype).copy(static_cast<char*>(data), std::string::npos);
  };
  getPart("_value.real", qxGetData(result.get()));
  if (isComplex) getPart("_value.imag", qxGetImagData(result.get()));
  return result;
}

std::string Python::text(std::string const& expression) { return request({"get_text", expression}); }

double Python::bestOf(int runs, std::string_view statements) {
  double milliseconds = 0;
  // The answer holds the bytes of a double, not its digits, so no precision is lost on the way.
  request({"best_of", std::to_string(runs), statements})
      .copy(reinterpret_cast<char*>(&milliseconds), sizeof(double));
  return milliseconds;
}

}  // namespace test
