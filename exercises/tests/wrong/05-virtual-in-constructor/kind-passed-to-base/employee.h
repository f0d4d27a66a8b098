// Employee records: an abstract base with what every employee has, and the
// salaried kind, which knows how to work out and print its own pay.
#pragma once

#include <string>

class EmployeeBase {
public:
    // Writes an empty line and then announces itself as the kind given.
    explicit EmployeeBase(const std::string& kindName);

    // Both taken by value and moved in: a string the caller keeps is copied
    // once, a temporary is not copied at all.
    void setEmployeeID(std::string newID);
    void setName(std::string newName);

    // Stores the newly computed gross pay in grossPay and returns it.
    virtual float calculateGrossPay() = 0;
    // Writes the whole record, one line at a time.
    virtual void printRecord() = 0;
    // What kind of employee this is, in words.
    virtual std::string kind() const;

protected:
    // Employees are never deleted through a pointer to the base, so the
    // destructor need not be virtual; protected, it makes such a delete a
    // compile error rather than undefined behaviour.
    ~EmployeeBase() = default;
    // Protected, so that only a whole employee is copied: through two
    // EmployeeBase references an assignment would copy the base part alone.
    EmployeeBase(const EmployeeBase&) = default;
    EmployeeBase(EmployeeBase&&) = default;
    EmployeeBase& operator=(const EmployeeBase&) = default;
    EmployeeBase& operator=(EmployeeBase&&) = default;

    std::string employeeID;
    std::string name;
    float grossPay = 0.0F;
};

class SalariedEmployee final : public EmployeeBase {
public:
    // Announces itself once the base part has done the same.
    SalariedEmployee();

    void setAnnualSalary(float salary);

    // Gross pay for one of the year's 26 pay periods.
    float calculateGrossPay() override;
    // Writes the record; the last line's pay comes from calculateGrossPay.
    void printRecord() override;
    std::string kind() const override;

private:
    float annualSalary = 0.0F;
};
