// Given, and not one of the files to change: the rest of HourlyEmployee,
// which this exercise only makes and destroys. Its pay and its record are
// what exercise 3 asks for, so here they are left undone: nothing in this
// exercise, its check or its show.cpp calls them.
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
    return grossPay;
}

void HourlyEmployee::printRecord() { }
