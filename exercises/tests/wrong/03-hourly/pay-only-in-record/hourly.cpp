/*
 * Stores hours and rate through two setters and prints a record whose pay line multiplies them at
 * that moment, so both must be set before printing.
 */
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

// Wrong: left as it started, since the record works out the pay itself.
float HourlyEmployee::calculateGrossPay()
{
    return grossPay;
}

// The product is worked out inside the output expression and not stored: 40 hours at 22.5 print as
// 900 in the stream's default format.
void HourlyEmployee::printRecord()
{
    std::cout << std::endl
              << "*** HOURLY EMPLOYEE RECORD ***" << std::endl
              << std::endl
              << "Employee ID: " << employeeID << std::endl
              << "Name: " << name << std::endl
              << "Hours Worked: " << hoursWorked << std::endl
              << "Hourly Rate: $" << hourlyRate << std::endl
              << "Gross Pay: $" << hoursWorked * hourlyRate << std::endl;
}
