// One function prints the records of two kinds of employee, each with its
// own pay rule, through a reference to their base.
#include "employee.h"

#include <iostream>

namespace {

// A second kind of employee, paid by the hour, for this example only.
class HourlyEmployee final : public EmployeeBase {
public:
    void setHours(float newHours, float newRate)
    {
        hours = newHours;
        rate = newRate;
    }

    float calculateGrossPay() override
    {
        grossPay = hours * rate;
        return grossPay;
    }

    void printRecord() override
    {
        std::cout << std::endl
                  << "*** HOURLY EMPLOYEE RECORD ***" << std::endl
                  << "Name: " << name << std::endl;
        const float pay = calculateGrossPay();
        std::cout << "Gross Pay: $" << pay << std::endl;
    }

private:
    float hours = 0.0F;
    float rate = 0.0F;
};

void printAnyRecord(EmployeeBase& employee)
{
    employee.printRecord();
}

} // namespace

int main()
{
    SalariedEmployee salaried;
    salaried.setEmployeeID("337");
    salaried.setName("Edda Quint");
    salaried.setAnnualSalary(52000.0F);
    HourlyEmployee hourly;
    hourly.setName("Ivo Brandt");
    hourly.setHours(80.0F, 25.5F);

    printAnyRecord(salaried);
    printAnyRecord(hourly);
}
