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
    // To do: the pay is the hours worked times the hourly rate.
    return grossPay;
}

void HourlyEmployee::printRecord()
{
    // To do: the record, as README.md shows it.
}
