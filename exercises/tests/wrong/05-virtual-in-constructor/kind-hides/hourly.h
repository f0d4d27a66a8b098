// An employee paid by the hour.
#pragma once

#include "employee.h"

class HourlyEmployee final : public EmployeeBase {
public:
    // Announces itself once the base part has done the same.
    HourlyEmployee();

    void setHoursWorked(float hours);
    void setHourlyRate(float rate);

    // Gross pay for the hours worked at the hourly rate.
    float calculateGrossPay() override;
    // Writes the record; the last line's pay comes from calculateGrossPay.
    void printRecord() override;
    // Wrong: not const, and not override, so it hides the base's kind().
    std::string kind();

private:
    float hoursWorked = 0.0F;
    float hourlyRate = 0.0F;
};
