#include "hourly.h"

#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
    : EmployeeBase(kind())
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
}

std::string HourlyEmployee::kind() const
{
    return "hourly employee";
}
