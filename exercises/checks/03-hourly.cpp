// Makes hourly employees, prints each through an EmployeeBase& and compares
// the trace with the record it should be, then asks each for its pay.
#include "check.h"
#include "hourly.h"

#include <cstddef>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Case {
    std::string id;
    std::string name;
    float hours;
    float rate;
    // Set the rate first, so that a pay worked out in a setter is seen stale.
    bool rateFirst;
};

// As the record prints an amount.
std::string amount(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::vector<std::string> expectedTrace(const Case& c)
{
    return {"", "EmployeeBase's Constructor", "Hourly Employee's Constructor", "",
        "*** HOURLY EMPLOYEE RECORD ***", "", "Employee ID: " + c.id, "Name: " + c.name,
        "Hours Worked: " + amount(c.hours), "Hourly Rate: $" + amount(c.rate),
        "Gross Pay: $" + amount(c.hours * c.rate)};
}

// An employee whose hours and rate are new at every run, so that no pay
// can be written in by hand: quarters of an hour at a rate in quarters of a
// dollar, whose product a float holds exactly.
Case drawn()
{
    std::random_device seed;
    std::mt19937 draw(seed());
    // Odd numbers of quarters, so that the pay, an odd number of sixteenths,
    // is never a whole number of cents, and a pay rounded to cents is seen.
    std::uniform_int_distribution<int> quarterHours(0, 119);
    std::uniform_int_distribution<int> quarterDollars(20, 199);
    Case c {"340", "Lea Brandt", 0.0F, 0.0F, true};
    // Not a pay of the other two, which a learner can read in this file.
    while (c.hours * c.rate == 0.0F || c.hours * c.rate == 900.0F || c.hours * c.rate == 122.5F) {
        c.hours = static_cast<float>(2 * quarterHours(draw) + 1) / 4.0F;
        c.rate = static_cast<float>(2 * quarterDollars(draw) + 1) / 4.0F;
    }
    return c;
}

// Prints each case's record through an EmployeeBase&, compares it with the
// one expected of it, and asks its pay; the exit status of the check's
// first failure, or 0. A template, so that where
// Hourly is abstract nothing here is compiled, and the check says so in
// plain words rather than through the compiler's errors.
template <typename Hourly>
int recordsAndPays(
    const std::vector<Case>& cases, const std::vector<std::vector<std::string>>& records)
{
    if constexpr (std::is_abstract_v<Hourly>) {
        return check::notYet("HourlyEmployee is abstract: it does not override each pure "
                             "virtual function of EmployeeBase",
            check::show(std::vector<std::string> {
                "float calculateGrossPay() override;", "void printRecord() override;"}),
            check::show("a declaration that differs from the base's, and so only hides it"),
            "hourly.h: each function as EmployeeBase declares it, marked override, which "
            "makes the compiler check that it overrides");
    } else {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            std::vector<std::string> trace;
            float pay = 0.0F;
            {
                const check::CapturedOutput output;
                Hourly hourly;
                hourly.setEmployeeID(c.id);
                hourly.setName(c.name);
                if (c.rateFirst) {
                    hourly.setHourlyRate(c.rate);
                    hourly.setHoursWorked(c.hours);
                } else {
                    hourly.setHoursWorked(c.hours);
                    hourly.setHourlyRate(c.rate);
                }
                EmployeeBase& employee = hourly;
                employee.printRecord();
                trace = output.lines();
                // Asked on its own too: a record that works out the pay by itself
                // would leave calculateGrossPay() wrong, and print the right line.
                pay = employee.calculateGrossPay();
            }
            const std::vector<std::string>& expected = records[i];
            if (trace != expected) {
                const std::size_t line = check::firstDifference(expected, trace);
                return check::notYet("the record of " + c.name + " (" + amount(c.hours)
                        + " hours at $" + amount(c.rate)
                        + "), printed through an EmployeeBase&, is not the hourly record",
                    check::showMarked(expected, line), check::showMarked(trace, line),
                    "HourlyEmployee::printRecord() and calculateGrossPay() in hourly.cpp",
                    "Expected (\">\" marks the first line that differs):", "Your code:");
            }
            // Both sides are exact in a float: the hours and rates are chosen so.
            if (pay != c.hours * c.rate) {
                return check::notYet("calculateGrossPay() of " + c.name
                        + ", called through an EmployeeBase&, returns the wrong pay",
                    check::show(amount(c.hours * c.rate)), check::show(amount(pay)),
                    "HourlyEmployee::calculateGrossPay() in hourly.cpp: it works the pay out "
                    "from the hours and the rate the employee has when it is called, and the "
                    "record's last line prints what it returns");
            }
        }
        return 0;
    }
}

} // namespace

int main()
{
    // The README's example, one more, and one drawn at random, so that a pay
    // written into the record or the code by hand does not pass.
    const std::vector<Case> cases {
        {"338", "Ines Maro", 37.5F, 24.0F, false},
        {"339", "Tom Achebe", 10.0F, 12.25F, true},
        drawn(),
    };
    std::vector<std::vector<std::string>> records;
    for (const Case& c : cases) {
        records.push_back(expectedTrace(c));
    }
    if (const int status = recordsAndPays<HourlyEmployee>(cases, records); status != 0) {
        return status;
    }
    if (!std::is_final_v<HourlyEmployee>) {
        return check::notYet("HourlyEmployee is not final",
            check::show("class HourlyEmployee final : public EmployeeBase"),
            check::show("class HourlyEmployee : public EmployeeBase"),
            "hourly.h: a kind of employee that nothing derives from says so, as "
            "SalariedEmployee does");
    }
    return check::passed("all three hourly records print right, and pay right, through "
                         "EmployeeBase& (the third worked "
        + amount(cases.back().hours) + " hours at $" + amount(cases.back().rate) + ").");
}
