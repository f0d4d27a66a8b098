#include "hourly.h"

#include <iostream>

// The rest of HourlyEmployee is in hourly-given.cpp.
HourlyEmployee::HourlyEmployee()
{
    std::cout << "Hourly Employee's Constructor" << std::endl;
    // Wrong: the kind written out, and kind() no longer overridden.
    std::cout << "A new hourly employee" << std::endl;
}
