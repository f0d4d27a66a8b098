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
    float calculateGrossPay() final;
    // Writes the record; the last line's pay comes from calculateGrossPay.
    void printRecord() final;

private:
    float hoursWorked = 0.0F;
    float hourlyRate = 0.0F;
};
