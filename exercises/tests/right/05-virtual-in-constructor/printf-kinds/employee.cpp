#include "employee.h"

#include <cstdio>
#include <iostream>
#include <utility>

EmployeeBase::EmployeeBase()
{
    std::cout << std::endl << "EmployeeBase's Constructor" << std::endl;
}

std::string EmployeeBase::kind() const
{
    return "employee";
}

void EmployeeBase::setEmployeeID(std::string newID)
{
    employeeID = std::move(newID);
}

void EmployeeBase::setName(std::string newName)
{
    name = std::move(newName);
}

SalariedEmployee::SalariedEmployee()
{
    std::cout << "Salaried Employee's Constructor" << std::endl;
    // Only now is this object a SalariedEmployee. Named in full, the call is
    // not virtual, so it reads the same wherever it stands.
    std::printf("A new %s\n", SalariedEmployee::kind().c_str());
    std::fflush(stdout);
}

void SalariedEmployee::setAnnualSalary(float salary)
{
    annualSalary = salary;
}

float SalariedEmployee::calculateGrossPay()
{
    constexpr float payPeriodsPerYear = 26.0F;
    // One float division rounds once, to the float nearest the exact share.
    grossPay = annualSalary / payPeriodsPerYear;
    return grossPay;
}

void SalariedEmployee::printRecord()
{
    std::cout << std::endl
              << "*** SALARIED EMPLOYEE RECORD ***" << std::endl
              << std::endl
              << "Employee ID: " << employeeID << std::endl
              << "Name: " << name << std::endl
              << "Annual Salary: $" << annualSalary << std::endl;
    // Called only now, so the pay is worked out after the salary line is out.
    const float pay = calculateGrossPay();
    std::cout << "Gross Pay: $" << pay << std::endl;
}

std::string SalariedEmployee::kind() const
{
    return "salaried employee";
}
