// Makes hourly employees, prints each through an EmployeeBase& and compares
// the trace with the record it should be.
#include "check.h"

#include "hourly.h"

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Case {
    const char* id;
    const char* name;
    float hours;
    float rate;
    const char* hoursText;
    const char* rateText;
    const char* payText;
    float pay;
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
        "*** HOURLY EMPLOYEE RECORD ***", "", std::string("Employee ID: ") + c.id,
        std::string("Name: ") + c.name, std::string("Hours Worked: ") + c.hoursText,
        std::string("Hourly Rate: $") + c.rateText, std::string("Gross Pay: $") + c.payText};
}

} // namespace

int main()
{
    // Two cases, so that a pay written into the record by hand does not pass.
    const std::vector<Case> cases {
        {"338", "Ines Maro", 37.5F, 24.0F, "37.5", "24", "900", 900.0F},
        {"339", "Tom Achebe", 10.0F, 12.25F, "10", "12.25", "122.5", 122.5F},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
        float pay = 0.0F;
        {
            const check::CapturedOutput output;
            HourlyEmployee hourly;
            hourly.setEmployeeID(c.id);
            hourly.setName(c.name);
            hourly.setHoursWorked(c.hours);
            hourly.setHourlyRate(c.rate);
            EmployeeBase& employee = hourly;
            employee.printRecord();
            trace = output.lines();
            // Asked on its own too: a record that works out the pay by itself
            // would leave calculateGrossPay() wrong, and print the right line.
            pay = employee.calculateGrossPay();
        }
        if (trace != expectedTrace(c)) {
            return check::notYet(std::string("the record of ") + c.name
                    + ", printed through an EmployeeBase&, is not the hourly record",
                check::show(expectedTrace(c)), check::show(trace),
                "HourlyEmployee::printRecord() and calculateGrossPay() in hourly.cpp");
        }
        // Both sides are exact in a float: the hours and rates are chosen so.
        if (pay != c.pay) {
            return check::notYet(std::string("calculateGrossPay() of ") + c.name
                    + ", called through an EmployeeBase&, returns the wrong pay",
                check::show(c.payText), check::show(amount(pay)),
                "HourlyEmployee::calculateGrossPay() in hourly.cpp: the record's last line "
                "should print what it returns");
        }
    }
    if (!std::is_final_v<HourlyEmployee>) {
        return check::notYet("HourlyEmployee is not final",
            check::show("class HourlyEmployee final : public EmployeeBase"),
            check::show("class HourlyEmployee : public EmployeeBase"),
            "hourly.h: a kind of employee that nothing derives from says so, as "
            "SalariedEmployee does");
    }
    return check::passed("both hourly records print right, and pay right, through EmployeeBase&.");
}
