// Makes hourly employees of every sort the lesson covers, prints each
// through an EmployeeBase& and compares its record with the one it should
// be, asks each for its pay, and changes the hours and rate of one after its
// first pay, to ask again.
#include "check.h"
#include "hourly.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iomanip>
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
    // Where the case comes from, for one drawn from the code: its seed.
    std::string drawnFrom;
};

// As the record prints an amount.
std::string amount(float value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

// An amount with every digit it has, so that a pay a cent off, or less,
// reads differently from the right one in a message, whatever its size.
std::string exact(float value)
{
    std::ostringstream text;
    text << std::setprecision(9) << value;
    return text.str();
}

// The case in words, as a message says it.
std::string worked(const Case& c)
{
    return c.name + c.drawnFrom + " worked " + amount(c.hours) + " hours at $" + amount(c.rate)
        + " an hour";
}

std::vector<std::string> expectedRecord(const Case& c)
{
    return {"", "*** HOURLY EMPLOYEE RECORD ***", "", "Employee ID: " + c.id, "Name: " + c.name,
        "Hours Worked: " + amount(c.hours), "Hourly Rate: $" + amount(c.rate),
        "Gross Pay: $" + amount(c.hours * c.rate)};
}

const char* const payWhere
    = "HourlyEmployee::calculateGrossPay() in hourly.cpp: it works the pay out each time it "
      "is called, from the hours and the rate the employee has then, and the record's last "
      "line prints what it returns";

// Where an hourly employee with 40 hours or more is paid what overtime
// would pay, time and a half or double above the 40th hour, or time and a
// half on every hour: the lesson has none, and a learner may have brought
// it from elsewhere. (Double on every hour is also what a pay added up
// twice gives, so it gets no such note.)
std::string overtimeWhere(const Case& c, float pay, const std::string& where)
{
    const float week = 40.0F;
    const float base = c.hours * c.rate;
    const float extra = pay - base;
    const float overtime = (c.hours - week) * c.rate;
    const auto near = [extra](float amount) { return std::fabs(extra - amount) < 0.01F; };
    const bool isOvertime = c.hours >= week
        && ((c.hours > week && (near(overtime / 2.0F) || near(overtime))) || near(base / 2.0F));
    return isOvertime ? where
            + ". Every hour is paid at the hourly rate, those after the 40th too: this "
              "exercise has no overtime"
                      : where;
}

// An employee whose hours and rate are drawn from the text of the
// learner's code, so that no pay can be written in by hand: quarters of an
// hour at a rate in quarters of a dollar, whose product a float holds
// exactly.
Case drawn(std::uint64_t seed)
{
    std::mt19937_64 draw(seed);
    // Odd numbers of quarters, so that the pay, an odd number of sixteenths,
    // is never a whole number of cents, and a pay rounded to cents is seen.
    std::uniform_int_distribution<int> quarterHours(0, 159);
    std::uniform_int_distribution<int> quarterDollars(20, 199);
    Case c {"340", "Lea Brandt", 0.0F, 0.0F, true,
        " (drawn with seed " + std::to_string(seed)
            + " from the text of your hourly.h and "
              "hourly.cpp)"};
    c.hours = static_cast<float>(2 * quarterHours(draw) + 1) / 4.0F;
    c.rate = static_cast<float>(2 * quarterDollars(draw) + 1) / 4.0F;
    return c;
}

// What one employee did: what its constructors printed, its record and
// pay, and, given later hours and rate, its pay after the hours changed and
// its record after both did.
struct Observed {
    std::vector<std::string> constructed;
    std::vector<std::string> record;
    float pay = 0.0F;
    float laterPay = 0.0F;
    std::vector<std::string> laterRecord;
};

// Makes the case's employee, prints its record through an EmployeeBase&
// and asks its pay; then, for a case with later hours and rate, gives it
// those and asks again. A template, so that where Hourly is abstract
// nothing here is compiled, and the check says so in plain words rather
// than through the compiler's errors: false then.
template <typename Hourly> bool observe(const Case& c, const Case* later, Observed& seen)
{
    if constexpr (std::is_abstract_v<Hourly>) {
        return false;
    } else {
        const check::CapturedOutput output;
        Hourly hourly;
        seen.constructed = output.lines();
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
        std::vector<std::string> all = output.lines();
        seen.record.assign(
            all.begin() + static_cast<std::ptrdiff_t>(seen.constructed.size()), all.end());
        // Asked on its own too: a record that works out the pay by itself
        // would leave calculateGrossPay() wrong, and print the right line.
        seen.pay = employee.calculateGrossPay();
        if (later != nullptr) {
            hourly.setHoursWorked(later->hours);
            seen.laterPay = employee.calculateGrossPay();
            hourly.setHourlyRate(later->rate);
            const std::size_t before = output.lines().size();
            employee.printRecord();
            all = output.lines();
            seen.laterRecord.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
        }
        return true;
    }
}

// Compares what the case's employee did with what it should have: the exit
// status of the first failure, or 0.
int judge(const Case& c, const Case* later, const Observed& seen)
{
    const std::vector<std::string> expectedStart {
        "", "EmployeeBase's Constructor", "Hourly Employee's Constructor"};
    if (seen.constructed != expectedStart) {
        return check::notYet("making an hourly employee no longer prints what its "
                             "constructors print",
            check::show(expectedStart), check::show(seen.constructed),
            "HourlyEmployee::HourlyEmployee() in hourly.cpp, which was given as it must stay");
    }
    const std::vector<std::string> expected = expectedRecord(c);
    if (seen.record != expected) {
        const std::size_t line = check::firstDifference(expected, seen.record);
        return check::notYet(worked(c)
                + ", and the record printed through an EmployeeBase& is not the hourly record",
            check::showMarked(expected, line), check::showMarked(seen.record, line),
            overtimeWhere(
                c, seen.pay, "HourlyEmployee::printRecord() and calculateGrossPay() in hourly.cpp"),
            "Expected (\">\" marks the first line that differs):", "Your code:");
    }
    // Exact: the hours and rates are whole quarters, whose product a float
    // holds, so that every right way of working it out gives this very
    // float, and a pay a cent off, or less, fails whatever its size.
    const float right = c.hours * c.rate;
    if (seen.pay != right) {
        return check::notYet(worked(c)
                + ", and calculateGrossPay(), called through an EmployeeBase&, returns the "
                  "wrong pay",
            check::show(exact(right)), check::show(exact(seen.pay)),
            overtimeWhere(c, seen.pay, payWhere));
    }
    if (later == nullptr) {
        return 0;
    }
    const float laterRight = later->hours * c.rate;
    if (seen.laterPay != laterRight) {
        return check::notYet(c.name + " was paid " + exact(seen.pay) + " for " + amount(c.hours)
                + " hours at $" + amount(c.rate) + "; then the hours were set to "
                + amount(later->hours) + ", and calculateGrossPay() returned "
                + exact(seen.laterPay) + ", where " + amount(later->hours) + " hours at $"
                + amount(c.rate) + " are " + exact(laterRight),
            check::show(exact(laterRight)), check::show(exact(seen.laterPay)), payWhere);
    }
    Case changed = c;
    changed.hours = later->hours;
    changed.rate = later->rate;
    const std::vector<std::string> expectedLater = expectedRecord(changed);
    if (seen.laterRecord != expectedLater) {
        const std::size_t line = check::firstDifference(expectedLater, seen.laterRecord);
        return check::notYet(c.name
                + "'s record was right; then the hours and the rate were "
                  "set to "
                + amount(later->hours) + " and $" + amount(later->rate)
                + ", and the record printed again does not say so",
            check::showMarked(expectedLater, line), check::showMarked(seen.laterRecord, line),
            "HourlyEmployee::printRecord() and calculateGrossPay() in hourly.cpp: each call "
            "prints the employee as it is then",
            "Expected (\">\" marks the first line that differs):", "Your code:");
    }
    return 0;
}

} // namespace

int main()
{
    // The README's example, and employees of each sort the lesson covers:
    // fractions of an hour, more than 40 hours (paid as any other hour),
    // none at all, a pay above 1000 (where the record's six digits hide a
    // pay rounded to cents, and the pay itself shows it), the rate set before
    // the hours, and one drawn from the learner's code, so that a pay
    // written into the record or the code by hand does not pass.
    const std::uint64_t seed = check::seedFromFiles({"hourly.h", "hourly.cpp"});
    const Case lastDrawn = drawn(seed);
    const std::vector<Case> cases {
        {"338", "Ines Maro", 37.5F, 24.0F, false, ""},
        {"339", "Tom Achebe", 10.0F, 12.25F, true, ""},
        {"341", "Ana Ruiz", 45.0F, 18.5F, false, ""},
        {"342", "Sam Okafor", 60.25F, 31.75F, true, ""},
        {"343", "Piet de Wit", 0.0F, 15.0F, false, ""},
        lastDrawn,
    };
    // Tom's hours, and then his rate, changed after his first pay: a pay
    // worked out once and kept goes stale.
    const Case later {"339", "Tom Achebe", 20.0F, 13.5F, true, ""};
    for (const Case& c : cases) {
        const Case* const change = c.id == "339" ? &later : nullptr;
        Observed seen;
        if (!observe<HourlyEmployee>(c, change, seen)) {
            return check::notYet("HourlyEmployee is abstract: it does not override each pure "
                                 "virtual function of EmployeeBase",
                check::show("each pure virtual function of EmployeeBase overridden in "
                            "HourlyEmployee: the same name, parameters, const and return type"),
                check::show("a declaration that differs from the base's, and so only hides it"),
                "hourly.h: each function as EmployeeBase declares it in employee.h, marked "
                "override, which makes the compiler check that it overrides");
        }
        if (const int status = judge(c, change, seen); status != 0) {
            return status;
        }
    }
    if (!std::is_final_v<HourlyEmployee>) {
        return check::notYet("HourlyEmployee is not final: another class can derive from it",
            check::show("a class that nothing can derive from, as SalariedEmployee is"),
            check::show("a class that others can derive from"),
            "hourly.h: compare the declaration of HourlyEmployee with that of "
            "SalariedEmployee in employee.h");
    }
    return check::passed("every hourly record prints right, and pays right, through "
                         "EmployeeBase&, after a change of hours and rate too (the last "
                         "employee, drawn with seed "
        + std::to_string(seed) + " from the text of your hourly.h and hourly.cpp, worked "
        + amount(lastDrawn.hours) + " hours at $" + amount(lastDrawn.rate) + ").");
}
