#include "employee.h"

#include <iostream>
#include <utility>

EmployeeBase::EmployeeBase(const std::string& kindName)
{
    std::cout << std::endl << "EmployeeBase's Constructor" << std::endl;
    std::cout << "A new " << kindName << std::endl;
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
    // Wrong: kind() called before the base part is made.
    : EmployeeBase(kind())
{
    std::cout << "Salaried Employee's Constructor" << std::endl;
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
