/*
 * Takes hours and rate through setters and multiplies them into the inherited grossPay when
 * calculateGrossPay is called; the setters leave grossPay as it was.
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

// Works from whatever the setters last stored, with no range check: 37 hours at 22.5 give 832.5,
// which is both kept and returned.
float HourlyEmployee::calculateGrossPay()
{
    grossPay = hoursWorked * hourlyRate;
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
    // Wrong: the pay as last worked out, if it ever was.
    std::cout << "Gross Pay: $" << grossPay << std::endl;
}
