#include "hourly.h"

#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
    // Wrong: to the error stream, not with the rest of the trace.
    std::cerr << "A new " << HourlyEmployee::kind() << std::endl;
}

std::string HourlyEmployee::kind() const
{
    return "hourly employee";
}
