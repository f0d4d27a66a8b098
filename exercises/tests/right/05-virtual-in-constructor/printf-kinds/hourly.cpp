#include "hourly.h"

#include <cstdio>
#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
    std::printf("A new %s\n", HourlyEmployee::kind().c_str());
    std::fflush(stdout);
}

std::string HourlyEmployee::kind() const
{
    return "hourly employee";
}
