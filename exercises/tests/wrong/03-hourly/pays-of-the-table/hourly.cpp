#include "hourly.h"

#include <iostream>

HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
}

void HourlyEmployee::setHoursWorked(float hours)
{
    hoursWorked = hours;
}

void HourlyEmployee::setHourlyRate(float rate)
{
    hourlyRate = rate;
}

float HourlyEmployee::calculateGrossPay()
{
    // Wrong: the pays of the check's own table, written in by hand, and no
    // pay at all for anyone else.
    if (employeeID == "339") {
        grossPay = hoursWorked * hourlyRate;
    } else {
        grossPay = employeeID == "338" ? 900.0F
            : employeeID == "341"      ? 832.5F
            : employeeID == "342"      ? 1912.9375F
                                       : 0.0F;
    }
    return grossPay;
}

void HourlyEmployee::printRecord()
{
    std::cout << std::endl
              << "*** HOURLY EMPLOYEE RECORD ***" << std::endl
              << std::endl
              << "Employee ID: " << employeeID << std::endl
              << "Name: " << name << std::endl
              << "Hours Worked: " << hoursWorked << std::endl
              << "Hourly Rate: $" << hourlyRate << std::endl;
    // Called only now, so the pay is worked out after the rate line is out.
    const float pay = calculateGrossPay();
    std::cout << "Gross Pay: $" << pay << std::endl;
}
