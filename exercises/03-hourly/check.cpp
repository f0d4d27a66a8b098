// Makes hourly employees, prints each through an EmployeeBase& and compares
// the trace with the record it should be.
#include "check.h"

#include "hourly.h"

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
};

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
        {"338", "Ines Maro", 37.5F, 24.0F, "37.5", "24", "900"},
        {"339", "Tom Achebe", 10.0F, 12.25F, "10", "12.25", "122.5"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace;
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
        }
        if (trace != expectedTrace(c)) {
            return check::notYet(std::string("the record of ") + c.name
                    + ", printed through an EmployeeBase&, is not the hourly record",
                check::show(expectedTrace(c)), check::show(trace),
                "HourlyEmployee::printRecord() and calculateGrossPay() in hourly.cpp");
        }
    }
    if (!std::is_final_v<HourlyEmployee>) {
        return check::notYet("HourlyEmployee is not final",
            check::show("class HourlyEmployee final : public EmployeeBase"),
            check::show("class HourlyEmployee : public EmployeeBase"),
            "hourly.h: a kind of employee that nothing derives from says so, as "
            "SalariedEmployee does");
    }
    return check::passed("both hourly records print right through EmployeeBase&.");
}
