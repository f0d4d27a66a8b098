// Makes one employee of each kind and reads what its construction says
// about its kind.
#include "check.h"

#include "employee.h"
#include "hourly.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The lines of the trace that say what kind of employee was made.
std::vector<std::string> kindLines(const std::vector<std::string>& trace)
{
    std::vector<std::string> lines;
    // Searching from position 0 makes rfind a prefix test. Repeated lines are kept, so an employee
    // that names its kind twice yields two entries and cannot equal the one expected line.
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(lines),
        [](const std::string& line) { return line.rfind("A new ", 0) == 0; });
    return lines;
}

template <typename Employee> int checkKind(const std::string& kind, const char* where)
{
    std::vector<std::string> trace;
    std::string kindAfterwards;
    {
        // Declared before the employee, so that the constructor's lines are captured. The trace is
        // read while the employee still lives, which keeps its destructor's lines out.
        const check::CapturedOutput output;
        const Employee employee;
        trace = output.lines();
        const EmployeeBase& base = employee;
        // Asked again once construction is complete, to tell a kind() called too early from one
        // that answers wrongly even now.
        kindAfterwards = base.kind();
    }
    const std::vector<std::string> expected {"A new " + kind};
    const std::vector<std::string> actual = kindLines(trace);
    if (actual == expected) {
        return 0;
    }
    // A trace with both "A new employee" and "A new salaried employee" lands here too, as find
    // needs only one match.
    if (std::find(actual.begin(), actual.end(), "A new employee") != actual.end()
        && kindAfterwards == kind) {
        const std::string reason = "making a " + kind
            + " says \"A new employee\": kind() was called while only the EmployeeBase part "
              "existed";
        return check::notYet(reason, check::show(expected), check::show(actual),
            std::string("EmployeeBase::EmployeeBase() in employee.cpp calls kind(); ") + where);
    }
    return check::notYet("making a " + kind + " does not say once which kind it is",
        check::show(expected), check::show(actual), where);
}

} // namespace

int main()
{
    // A nonzero status ends the run, so the hourly employee is tried only after the salaried one
    // passes.
    if (const int status = checkKind<SalariedEmployee>(
            "salaried employee", "the constructor of SalariedEmployee is where the object is one");
        status != 0) {
        return status;
    }
    if (const int status = checkKind<HourlyEmployee>(
            "hourly employee", "the constructor of HourlyEmployee is where the object is one");
        status != 0) {
        return status;
    }
    return check::passed("each employee says its own kind as it is made.");
}
