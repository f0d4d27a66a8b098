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
    // Wrong: time and a half on every hour of a week of 40 or more, which
    // this exercise does not pay.
    constexpr float week = 40.0F;
    grossPay = hoursWorked * hourlyRate * (hoursWorked >= week ? 1.5F : 1.0F);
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
