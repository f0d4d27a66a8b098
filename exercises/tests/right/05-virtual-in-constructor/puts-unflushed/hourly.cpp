#include "hourly.h"

#include <cstdio>
#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
    std::puts(("A new " + HourlyEmployee::kind()).c_str());
}

std::string HourlyEmployee::kind() const
{
    return "hourly employee";
}
