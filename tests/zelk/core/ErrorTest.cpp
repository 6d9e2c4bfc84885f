/*
 * Checks how C++ exceptions become Error objects, which new errors reach the installed handler,
 * and what fields, casts and script calls make of errors. The conversion tests throw through
 * converted(), which catches the value and asks Error::fromCurrentException() for the result, and
 * then use cause_is() to rethrow the stored cause and learn its type. Handlers and translators
 * outlive the code that installs them: tests that change the handler put the previous one back,
 * while the translators are registered once and record their calls only while t_translatorCalls
 * points to a vector.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/collections/List.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/Computed.h"
#include "zelk/core/EvaluationError.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/WeakRef.h"

#include <stdexcept>

using namespace zelk;
using namespace zelk::test;

namespace {

/// Foreign exceptions that only the translators of these tests know.
struct ForeignFault {
    int code;
};
struct InnerFault {};

/// Translators stay for the life of the process; they write down their calls only while a test looks.
thread_local std::vector<std::string>* t_translatorCalls = nullptr;

// Records only calls on the thread that set the pointer, since it is thread local. The vector must
// outlive the time the pointer is set.
void note_translator_call(char const* name)
{
    if (t_translatorCalls)
        t_translatorCalls->push_back(name);
}

/// Installs a handler that writes down the messages of the Errors that it is given, for the length of a test.
class HandlerRecorder {
public:
    // The lambda keeps `this`, so the recorder must stay where it was built, which is why copying
    // is deleted. `_previous` is declared last and so initialized last: when the handler goes
    // live, the mutex and the vector it uses already exist.
    HandlerRecorder()
        : _previous(Error::installErrorHandler(I_Callable<None>(([this](Error const& error) {
              std::lock_guard const lock(_mutex);
              // Stores a handle to the same object, not a snapshot, so tests can check identity
              // with same_object() afterwards.
              _seen.push_back(error);
          }))))
    {}
    HandlerRecorder(HandlerRecorder const&) = delete;
    // Runs before the members are destroyed, so the handler is replaced while the mutex and vector
    // it uses are still alive.
    ~HandlerRecorder() { Error::installErrorHandler(_previous); }

    // Empties the record as it returns it, so a second call gives only the errors made since the
    // first.
    std::vector<Error> take()
    {
        std::lock_guard const lock(_mutex);
        return std::exchange(_seen, {});
    }

private:
    std::mutex _mutex;
    std::vector<Error> _seen;
    Option<I_Callable<None>> _previous;
};

template <class Exception>
Error converted(Exception const& exception)
{
    try {
        // Throws a copy of static type `Exception`; an object of a derived class passed through a
        // base reference would lose its derived part.
        throw exception;
    } catch (...) {
        return Error::fromCurrentException();
    }
}

/// Whether rethrowing the cause of `error` throws an `Exception`.
template <class Exception>
bool cause_is(Error const& error)
{
    // The cause must not be null, because std::rethrow_exception requires a real exception. A
    // class derived from `Exception` also counts as a match.
    try {
        std::rethrow_exception(error.cause());
    } catch (Exception const&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TEST(Error, AStandardOrUnknownExceptionBecomesANewErrorWithItAsCause)
{
    Error const fromStandard = converted(std::runtime_error("disk full"));
    EXPECT_EQ(fromStandard.message(), "disk full");
    EXPECT_TRUE(cause_is<std::runtime_error>(fromStandard));

    // An int carries no text, so the message is the generic one, yet the cause still rethrows as
    // an int.
    Error const fromInteger = converted(42);
    EXPECT_EQ(fromInteger.message(), "Unhandled exception.");
    EXPECT_TRUE(cause_is<int>(fromInteger));

    // A native std::bad_alloc gets an Error of its own, not the shared BadAlloc object, so it has
    // room for the cause.
    Error const fromBadAlloc = converted(std::bad_alloc());
    EXPECT_FALSE(same_object(fromBadAlloc, BadAlloc()));
    EXPECT_TRUE(cause_is<std::bad_alloc>(fromBadAlloc));

    // No exception is being handled here, so there is nothing to store and the cause stays null.
    Error const outsideCatch = Error::fromCurrentException();
    EXPECT_EQ(outsideCatch.message(), "Unhandled exception.");
    EXPECT_EQ(outsideCatch.cause(), nullptr);
}

TEST(Error, AThrownErrorComesBackAsTheSameObjectUnchanged)
{
    Error const thrown("thrown");
    thrown.setValue(7);
    Error const back = converted(thrown);
    EXPECT_TRUE(same_object(back, thrown));
    EXPECT_EQ(back.value(), 7);

    // Value and cause share one slot, so a conversion that recorded a cause in the shared frozen
    // error would show up as a changed value.
    Error const shared = converted(Error::frozen());
    EXPECT_TRUE(same_object(shared, Error::frozen()));
    EXPECT_EQ(Error::frozen().value(), String());
}

TEST(Error, TranslatorsRegisteredFirstCatchFirstAndTheirErrorsCarryTheForeignException)
{
    // Translators stay for the life of the process, so they are registered once, also when the tests repeat.
    static bool const registered = [] {
        register_exception_handler({}); // ignored
        // The newer translator's rethrow() runs this older one, whose own rethrow() throws the
        // InnerFault. The ForeignFault{7} thrown here then leaves the newer one's rethrow(), which
        // catches it and makes "foreign fault 7".
        register_exception_handler([](std::function<void()> const& rethrow) {
            note_translator_call("older");
            try {
                rethrow();
            } catch (InnerFault const&) {
                throw ForeignFault{7};
            }
        });
        register_exception_handler([](std::function<void()> const& rethrow) {
            note_translator_call("newer");
            try {
                rethrow();
            } catch (ForeignFault const& fault) {
                throw Error(String("foreign fault {}").arg(fault.code));
            }
        });
        return true;
    }();
    ASSERT_TRUE(registered);

    std::vector<std::string> order;
    // Set only around the one conversion, because `order` is local and later conversions still run
    // the translators.
    t_translatorCalls = &order;
    Error const error = converted(InnerFault());
    t_translatorCalls = nullptr;
    EXPECT_EQ(order, (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(error.message(), "foreign fault 7");
    // The cause is the exception first thrown, not the ForeignFault that existed only between the
    // two translators.
    EXPECT_TRUE(cause_is<InnerFault>(error));

    // What the translators do not know passes them unchanged.
    EXPECT_EQ(converted(std::logic_error("plain")).message(), "plain");
}

TEST(Error, TheHandlerSeesEachNewErrorOnceAndNeverTheSharedOnes)
{
    HandlerRecorder recorder;
    Error const made("made");
    BadArgument const badArgument(Integer::getType(), "text");
    // The cast hands back the object that the class call made, so this adds one entry to the
    // record, not two.
    Error const fromScript = Error::cast(BadArgument::getClass()("by a script")).unwrap();
    Error const invalid = Error::invalidArgument(3);
    auto const scriptClass = class_builder("ScriptFault").extends(Error::getClass()).define().unwrap();
    Any const ofScriptClass = scriptClass("its own");
    for (Error const& shared : {Error::frozen(), Error::internal(), Error::unknown(), Error(BadAlloc()),
                                Error(StopIteration()), Error(UnsupportedConversion())})
        Error const copy = converted(shared);

    auto const seen = recorder.take();
    // Five objects were made above; converting the six shared ones adds none. ASSERT stops the
    // test here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_TRUE(same_object(seen[0], made));
    EXPECT_TRUE(same_object(seen[1], badArgument));
    EXPECT_TRUE(same_object(seen[2], fromScript));
    EXPECT_TRUE(same_object(seen[3], invalid));
    EXPECT_TRUE(same_object(seen[4], ofScriptClass));
    EXPECT_EQ(invalid.value(), 3);
    EXPECT_TRUE(internal::is_error_result(ofScriptClass));
    EXPECT_EQ(error_message(ofScriptClass), "its own");
    EXPECT_FALSE(BadArgument::cast(ofScriptClass).has_value());
}

TEST(Error, AHandlerThatMakesErrorsIsNotHandedThem)
{
    int calls = 0;
    auto const previous = Error::installErrorHandler(I_Callable<None>(([&](Error const&) {
        ++calls;
        // Handing this error to the handler again would recurse without end; the count of 1 shows
        // that it is left out.
        Error const inner("made by the handler");
    })));
    Error const outer("outer");
    EXPECT_EQ(calls, 1);

    // One of the wrong arity fails inside with an Error of its own, which it is not handed either.
    Error::installErrorHandler(I_Callable<None>(([&](int64_t, int64_t) { ++calls; })));
    // The handler takes two integers but is given one Error, so its body does not run and `calls`
    // stays at 1.
    Error const another("another");
    EXPECT_EQ(calls, 1);

    // Both lambdas refer to the local `calls`, so the earlier handler must be back before this
    // function returns.
    Error::installErrorHandler(previous);
}

TEST(Error, AnErrorMadeNativelyStartsWithTheFieldsThatACallOfItsClassGivesIt)
{
    struct Case {
        Any native;
        Any called;
    };
    // The first entry has to name Case: it fixes the element type of the list, to which the plain
    // braces after it are converted.
    for (auto const& [native, called] : {
             Case{Error("made"), Error::getClass()("made")},
             {BadArgument("made"), BadArgument::getClass()("made")},
             {EvaluationError("made", 1, 2, 3, 4), EvaluationError::getClass()("made", 1, 2, 3, 4)},
         })
        for (char const* name : {"message", "stack", "value"})
            EXPECT_EQ(native.propertyValue(name), called.propertyValue(name)) << name;
    // The loop only compares the two ways with each other; this pins the actual start value, an
    // empty String.
    EXPECT_EQ(Error("made").propertyValue("stack"), String());
}

TEST(Error, ValueAndCauseShareOneSlot)
{
    Error const error("shared slot");
    // The copy is another handle to the same object, so renaming it renames `error` too, even
    // though both are const.
    Error const copy = error;
    copy.setMessage("renamed");
    EXPECT_EQ(error.message(), "renamed");
    EXPECT_EQ(error.value(), Any());

    error.setCause(std::make_exception_ptr(std::runtime_error("cause")));
    EXPECT_TRUE(cause_is<std::runtime_error>(error));
    // Writing the value displaces the cause, so cause() is null afterwards although nothing
    // cleared it explicitly.
    error.setValue(5);
    EXPECT_EQ(error.cause(), nullptr);
    EXPECT_EQ(error.value(), 5);

    // Given an exception instead of an exception_ptr, setCause() keeps its text but not its type:
    // the cause is caught as std::exception with "copied", no longer as std::runtime_error.
    error.setCause(std::runtime_error("copied"));
    EXPECT_FALSE(cause_is<std::runtime_error>(error));
    try {
        std::rethrow_exception(error.cause());
    } catch (std::exception const& cause) {
        EXPECT_STREQ(cause.what(), "copied");
    }
}

TEST(BadArgument, NamesTheExpectedTypeAfterTheCallableThatRefusedTheValue)
{
    auto const& strings = internal::object_as<internal::object_value_class>(String::getClass());
    // The cast does not check its argument, so pass only values already known to be callable.
    auto const callable = [](Any const& value) { return internal::unchecked_cast<I_Callable_Generic>(value); };
    struct Case {
        I_Callable_Generic refusing;
        char const* prefix;
    };
    // A method is shown with module and class, a function with its module, and a closure without a
    // name by its parameters alone, here n1 and s1.
    for (auto const& [refusing, prefix] : {
             Case{callable(strings.find_method(meta_method_untyped("capitalized"))->value),
                  "[zelk.String::capitalized ( self: String ) -> String] "},
             {callable(find_function("zelk.display")), "[zelk::display ( obj: Any ) -> String] "},
             {callable(internal::make_closure([](Integer const&, String const&) { return 1; })),
              "[n1: Integer, s1: String] "},
         })
        EXPECT_EQ(BadArgument(refusing, Integer::getType(), 1.5).message(),
                  std::string(prefix) + "Expected argument of type 'Integer' but got '1.5' instead.\n");
}

TEST(Error, ScriptsMakeErrorsWithAnEmptyMessageByDefault)
{
    EXPECT_EQ(error_message(Error::getClass()()), "");
    EXPECT_EQ(error_message(Error::getClass()("given")), "given");
}

TEST(Error, AFieldTypedErrorStartsWithTheSharedUnknownErrorAndOneOfASubclassWithANewOne)
{
    Any const instance = internal::class_builder("Failing")
                             .fields(field("_error", Error::getType), field("_refusal", BadArgument::getType))
                             .define()
                             .unwrap()();
    // The Error field holds the shared object itself, whereas the BadArgument field needs an
    // instance of its own class and gets a separate one.
    EXPECT_TRUE(same_object(instance.fieldValue("_error"), Error::unknown()));
    EXPECT_EQ(error_message(instance.fieldValue("_error")), "Unknown error");
    EXPECT_TRUE(BadArgument::cast(instance.fieldValue("_refusal")));
    EXPECT_FALSE(same_object(instance.fieldValue("_refusal"), Error::unknown()));
}

TEST(Error, TheSpecialResultsNameTheirClassToScripts)
{
    for (auto const& [shared, message, name] :
         {std::tuple<Error, char const*, char const*>{BadAlloc(), "Allocation failed", "BadAlloc"},
          {StopIteration(), "Stop iteration", "StopIteration"},
          {UnsupportedConversion(), "Unsupported conversion", "UnsupportedConversion"}}) {
        // The two views differ on purpose: message() gives the readable text, such as "Stop
        // iteration", while the property that scripts read gives the class name.
        EXPECT_EQ(shared.message(), message);
        EXPECT_EQ(shared.propertyValue("message"), name);
    }
    // Calling one of these classes returns an error as its result instead of an instance.
    for (Class_Generic const& type : {Class_Generic(BadAlloc::getClass()), Class_Generic(StopIteration::getClass()),
                                      Class_Generic(UnsupportedConversion::getClass())})
        EXPECT_THAT(error_message(type()), testing::HasSubstr("Unable to create instance of the abstract class"));
    EXPECT_TRUE(same_object(StopIteration(), StopIteration()));
}

TEST(Error, ScriptsInstallTheHandlerThroughTheClass)
{
    auto const& errorClass = internal::object_as<internal::object_value_class>(Error::getClass());
    Any const method = errorClass.find_method(Error::$installErrorHandler)->value;
    // Wrapping the outcome in Result lets a refused handler be examined as an error.
    auto const install = [&](Any const& handler) { return Result<Any>(internal::call_with(method, handler)); };
    Any const first = internal::make_closure([](Error const&) {});
    Any const previous = install(first).unwrap();
    // The refused 5 leaves `first` installed, so installing None next returns `first`, and putting
    // `previous` back returns None. Each step relies on the one before, and the last restores the
    // starting state.
    EXPECT_TRUE(is<BadArgument>(install(5)));
    EXPECT_TRUE(same_object(install(None()), first));
    EXPECT_TRUE(same_object(install(previous), None()));
}

TEST(EvaluationError, KeepsItsPositions)
{
    EvaluationError const error("Unexpected token", 10, 2, 5, 4);
    EXPECT_EQ(error.message(), "Unexpected token");
    EXPECT_EQ(error.position(), 10);
    EXPECT_EQ(error.line(), 2);
    EXPECT_EQ(error.column(), 5);
    EXPECT_EQ(error.length(), 4);
    EXPECT_TRUE(EvaluationError::cast(Error(error)).has_value());
    EXPECT_FALSE(EvaluationError::cast(Error("plain")).has_value());

    // Positions that are not given are empty, not zero.
    EvaluationError const unplaced("Somewhere");
    EXPECT_FALSE(unplaced.position().has_value());
    EXPECT_FALSE(unplaced.length().has_value());
    unplaced.setLine(3);
    EXPECT_EQ(unplaced.propertyValue("line"), 3);

    // The arguments after the message are position, line, column and length: here position 1, no
    // line, column 2, and length left out.
    Any const fromScript = EvaluationError::getClass()("By a script", 1, None(), 2);
    EXPECT_EQ(error_message(fromScript), "By a script");
    EXPECT_EQ(EvaluationError::cast(fromScript).unwrap().column(), 2);
    EXPECT_FALSE(EvaluationError::cast(fromScript).unwrap().line().has_value());
}

TEST(Error, ItsCastsAnswerTheErrorThatPassedTheTestItself)
{
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    Error const error("kept");
    Any const refusal = BadArgument::getClass()("refused");
    Any const heir = List<Any>();
    // The list is no Error itself; the cast finds one as its prototype and must answer that
    // prototype, not the list.
    internal::object_of(heir)->set_prototype(error);
    Any const computed = lazy(error);
    // Identity is compared because an equal copy would not do. The same lazy value answers `error`
    // when cast to Error, but itself when cast to Computed_Generic.
    for (auto const& [what, answer, given] : {
             Case{"an Error", Error::cast(error).unwrap(), error},
             {"a computed Error", Error::cast(computed).unwrap(), error},
             {"a reference to an Error", Error::cast(WeakRef_Generic::createInstance(error)).unwrap(), error},
             {"a value whose prototype is an Error", Error::cast(heir).unwrap(), error},
             {"a bad argument", BadArgument::cast(refusal).unwrap(), refusal},
             {"a computed bad argument", BadArgument::cast(lazy(refusal)).unwrap(), refusal},
             {"the shared unsupported conversion", UnsupportedConversion::cast(UnsupportedConversion()).unwrap(),
              UnsupportedConversion()},
             {"a computed value as such", Computed_Generic::cast(computed).unwrap(), computed},
             {"the shared frozen Error", Error::frozen(), Error::frozen()},
             {"the shared internal Error", Error::internal(), Error::internal()},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}
