#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "bench/CPythonPeer.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <utility>

namespace bench {
namespace {

/// The interpreter of the whole run, started by its first use; it has no signal handlers and reads no environment, so
/// that what the run measures does not depend on the caller's settings. Between peers no thread holds its GIL.
class Interpreter {
public:
    static Interpreter& instance()
    {
        static Interpreter interpreter;
        return interpreter;
    }

    /// Why the interpreter did not start, or the empty text.
    std::string const& failure() const { return m_failure; }

    ~Interpreter()
    {
        if (m_main) {
            PyEval_RestoreThread(m_main);
            Py_FinalizeEx();
        }
    }

private:
    Interpreter()
    {
        PyConfig config;
        PyConfig_InitIsolatedConfig(&config);
        PyStatus const status = Py_InitializeFromConfig(&config);
        PyConfig_Clear(&config);
        if (PyStatus_Exception(status))
            m_failure = std::string("CPython did not start: ") + (status.err_msg ? status.err_msg : "no reason given");
        else
            m_main = PyEval_SaveThread();
    }

    PyThreadState* m_main = nullptr;
    std::string m_failure;
};

/// A new reference, released when this ends.
class Reference {
public:
    explicit Reference(PyObject* object) : m_object(object) {}
    ~Reference() { Py_XDECREF(m_object); }
    Reference(Reference const&) = delete;
    Reference& operator=(Reference const&) = delete;

    PyObject* get() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    PyObject* m_object;
};

/// Each line of `lines` after `indent`.
std::string indented(std::string const& lines, std::string const& indent)
{
    std::istringstream input(lines);
    std::string result;
    for (std::string line; std::getline(input, line);)
        result += indent + line + "\n";
    return result;
}

/// The function that `timeit` would compile: it runs the setup, then the statement `_n` times, and gives the seconds of
/// the loop alone.
std::string timed_function(std::string const& setup, std::string const& statement)
{
    return "def timed(_n, _timer):\n" + indented(setup, "    ") + "    _t0 = _timer()\n    for _i in range(_n):\n" +
           indented(statement, "        ") + "    return _timer() - _t0\n";
}

/// The same where each round runs `untimed` first and the seconds of `statement` alone are summed.
std::string timed_function(std::string const& setup, std::string const& untimed, std::string const& statement)
{
    return "def timed(_n, _timer):\n" + indented(setup, "    ") + "    _total = 0.0\n    for _i in range(_n):\n" +
           indented(untimed, "        ") + "        _t0 = _timer()\n" + indented(statement, "        ") +
           "        _total += _timer() - _t0\n    return _total\n";
}

/// The pending Python exception as one line, which it clears.
std::string python_error()
{
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    Reference const owned[] = {Reference(type), Reference(value), Reference(traceback)};
    Reference const text(value ? PyObject_Str(value) : nullptr);
    char const* const utf8 = text ? PyUnicode_AsUTF8(text.get()) : nullptr;
    PyErr_Clear();
    return std::string("CPython raised ") + (type ? reinterpret_cast<PyTypeObject*>(type)->tp_name : "an error") +
           ": " + (utf8 ? utf8 : "");
}

/// Runs the peer's loop once, with as many rounds as the benchmark asks for, and gives the loop's seconds as the
/// benchmark's time.
void run_peer(benchmark::State& state, std::string const& source, PeerText text)
{
    CPythonScope const scope(state);
    if (!scope.ready())
        return;
    Reference const code(Py_CompileString(source.c_str(), "<peer>", Py_file_input));
    Reference const globals(PyDict_New());
    Reference const time(PyImport_ImportModule("time"));
    Reference const timer(time ? PyObject_GetAttrString(time.get(), "perf_counter") : nullptr);
    Reference const bound(text ? PyUnicode_FromStringAndSize(text().data(), Py_ssize_t(text().size())) : nullptr);
    bool const ready = code && globals && timer && (!text || bound) &&
                       PyDict_SetItemString(globals.get(), "__builtins__", PyEval_GetBuiltins()) == 0 &&
                       (!text || PyDict_SetItemString(globals.get(), "text", bound.get()) == 0);
    Reference const module(ready ? PyEval_EvalCode(code.get(), globals.get(), globals.get()) : nullptr);
    PyObject* const timed = module ? PyDict_GetItemString(globals.get(), "timed") : nullptr;
    if (!timed) {
        state.SkipWithError(python_error().c_str());
        return;
    }
    while (state.KeepRunningBatch(state.max_iterations)) {
        Reference const rounds(PyLong_FromLongLong(state.max_iterations));
        Reference const seconds(rounds ? PyObject_CallFunctionObjArgs(timed, rounds.get(), timer.get(), nullptr)
                                       : nullptr);
        double const value = seconds ? PyFloat_AsDouble(seconds.get()) : -1;
        if (!seconds || PyErr_Occurred()) {
            state.SkipWithError(python_error().c_str());
            continue;
        }
        state.SetIterationTime(value);
    }
}

/// Registers the benchmark "cpython_" + `row`, which runs `source`'s function `timed`.
void register_peer(std::string const& row, std::string source, PeerText text)
{
    benchmark::RegisterBenchmark(("cpython_" + row).c_str(), [source = std::move(source),
                                                              text](benchmark::State& state) {
        run_peer(state, source, text);
    })->UseManualTime();
}

} // namespace

CPythonScope::CPythonScope(benchmark::State& state)
{
    Interpreter const& interpreter = Interpreter::instance();
    if (!interpreter.failure().empty()) {
        state.SkipWithError(interpreter.failure().c_str());
        return;
    }
    m_gil = PyGILState_Ensure();
    m_ready = true;
}

CPythonScope::~CPythonScope()
{
    if (m_ready)
        PyGILState_Release(static_cast<PyGILState_STATE>(m_gil));
}

CPythonPeer::CPythonPeer(std::string const& row, std::string setup, std::string statement, PeerText text)
{
    register_peer(row, timed_function(setup, statement), text);
}

CPythonPeer::CPythonPeer(std::string const& row, std::string setup, Untimed untimed, std::string statement,
                         PeerText text)
{
    register_peer(row, timed_function(setup, untimed.statement, statement), text);
}

} // namespace bench
