#include "hourly.h"

#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
    // The class is final, so here kind() can only be this one.
    std::cout << "A new " << kind() << std::endl;
}

std::string HourlyEmployee::kind() const
{
    return "hourly employee";
}
