// Makes one employee of each kind, reads what its construction says about
// its kind, and asks its kind afterwards, on the object and through its base.
#include "check.h"
#include "employee.h"
#include "hourly.h"

#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The lines of the trace that say what kind of employee was made.
std::vector<std::string> kindLines(const std::vector<std::string>& trace)
{
    std::vector<std::string> lines;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(lines),
        [](const std::string& line) { return line.rfind("A new ", 0) == 0; });
    return lines;
}

// Makes an Employee and checks what its construction says, and what kind()
// says afterwards, called on the Employee and through an EmployeeBase&;
// aKind is the kind with its article, as a message says it.
template <typename Employee>
int checkKind(
    const std::string& kind, const std::string& aKind, const char* name, const char* where)
{
    // Its own kind() const (noexcept or not), which overrides the base's: one
    // that is not const, or not declared at all, leaves the base's in place
    // for every call through an EmployeeBase&.
    using Kind = decltype(&Employee::kind);
    constexpr bool ownKind
        = std::is_same_v<Kind,
              std::string (Employee::*)()
                  const> || std::is_same_v<Kind, std::string (Employee::*)() const noexcept>;
    if (!ownKind) {
        return check::notYet(std::string(name)
                + " has no kind() const of its own, so it does not override "
                  "EmployeeBase::kind()",
            check::show(std::string("a kind() of ") + name
                + "'s own, declared as EmployeeBase declares it, and marked as overriding"),
            check::show("a kind() with another signature, or none"),
            std::string("the declaration of kind() in the class ") + name
                + ": the same signature as the base's, and override, which makes the "
                  "compiler check it");
    }
    std::vector<std::string> trace;
    std::string kindOwn;
    std::string kindThroughBase;
    {
        const check::CapturedOutput output;
        Employee employee; // not const: a kind() that is not const must be callable
        trace = output.lines();
        kindOwn = employee.kind();
        const EmployeeBase& base = employee;
        kindThroughBase = base.kind();
    }
    if (kindOwn != kind || kindThroughBase != kind) {
        return check::notYet("once made, " + aKind + " does not say its kind through every call",
            check::show({"its own kind(): " + kind, "through an EmployeeBase&: " + kind}),
            check::show(
                {"its own kind(): " + kindOwn, "through an EmployeeBase&: " + kindThroughBase}),
            std::string("kind() in ") + name
                + ": it must still override the base's, which stays virtual");
    }
    const std::vector<std::string> expected {"A new " + kind};
    const std::vector<std::string> actual = kindLines(trace);
    if (actual == expected) {
        return 0;
    }
    if (std::find(actual.begin(), actual.end(), "A new employee") != actual.end()) {
        // What is wrong, and where it is printed; why is the exercise.
        return check::notYet("making " + aKind + " says \"A new employee\"", check::show(expected),
            check::show(actual),
            "EmployeeBase::EmployeeBase() in employee.cpp, where that line is printed: what "
            "is the object while it runs?");
    }
    return check::notYet("making " + aKind + " does not say once which kind it is",
        check::show(expected), check::show(actual), where);
}

// The file in which a constructor hands kind() to EmployeeBase's
// constructor, as EmployeeBase(kind()) in its initializer list, or an empty
// string. Called there, before the object's base part is made, kind() is
// a member function of an object not yet begun: undefined behaviour, which
// prints the right line all the same where kind() reads no member.
std::string kindPassedToBase()
{
    const std::regex passed(R"([:,]\s*EmployeeBase\s*[({][^;{}]*\bkind\s*\()");
    for (const char* name : {"employee.h", "employee.cpp", "hourly.h", "hourly.cpp"}) {
        if (std::regex_search(check::codeOf(name), passed)) {
            return name;
        }
    }
    return "";
}

} // namespace

int main()
{
    if (const std::string file = kindPassedToBase(); !file.empty()) {
        return check::notYet("a constructor in " + file
                + " calls kind() to hand it to EmployeeBase's constructor: the object's base "
                  "part is not made yet, so the call is undefined behaviour, however right "
                  "the line it prints",
            check::show("kind() called only once the object's EmployeeBase part is made"),
            check::show("kind() called in an initializer list, before EmployeeBase's "
                        "constructor has run"),
            "the initializer list of that constructor in " + file
                + ": what is the object before its base part is made?");
    }
    if (const int status = checkKind<SalariedEmployee>("salaried employee", "a salaried employee",
            "SalariedEmployee", "the constructor of SalariedEmployee is where the object is one");
        status != 0) {
        return status;
    }
    if (const int status = checkKind<HourlyEmployee>("hourly employee", "an hourly employee",
            "HourlyEmployee", "the constructor of HourlyEmployee is where the object is one");
        status != 0) {
        return status;
    }
    return check::passed("each employee says its own kind as it is made, and through its base.");
}
