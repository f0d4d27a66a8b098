// Recorded from salarydemo by record.py; regenerate it, do not edit it.
var explorerTrace = {
 "program": "salarydemo",
 "files": {
  "salarydemo/main.cpp": [
   "// Builds one salaried employee, fills in the record and prints it.",
   "#include \"employee.h\"",
   "",
   "#include <cerrno>",
   "#include <cstdlib>",
   "#include <cstring>",
   "#include <iostream>",
   "",
   "namespace {",
   "",
   "// Flushes standard output and, if any write to it failed, says so on",
   "// standard error. Returns the exit status.",
   "int reportWriteError()",
   "{",
   "    std::cout.flush();",
   "    if (std::cout) {",
   "        return EXIT_SUCCESS;",
   "    }",
   "    // Once the stream has failed it writes nothing more, so errno still",
   "    // holds the failed write's error.",
   "    const int error = errno;",
   "    std::cerr << \"salarydemo: write error\";",
   "    if (error != 0) {",
   "        std::cerr << \": \" << std::strerror(error);",
   "    }",
   "    std::cerr << std::endl;",
   "    return EXIT_FAILURE;",
   "}",
   "",
   "} // namespace",
   "",
   "int main()",
   "{",
   "    {",
   "        SalariedEmployee employee;",
   "        employee.setEmployeeID(\"337\");",
   "        employee.setName(\"Edda Quint\");",
   "        employee.setAnnualSalary(52000.0F);",
   "        employee.printRecord();",
   "    } // the employee is gone before the output is checked",
   "    return reportWriteError();",
   "}"
  ],
  "salarydemo/employee.cpp": [
   "#include \"employee.h\"",
   "",
   "#include <iostream>",
   "#include <utility>",
   "",
   "EmployeeBase::EmployeeBase()",
   "{",
   "    std::cout << std::endl << \"EmployeeBase's Constructor\" << std::endl;",
   "}",
   "",
   "void EmployeeBase::setEmployeeID(std::string newID)",
   "{",
   "    employeeID = std::move(newID);",
   "}",
   "",
   "void EmployeeBase::setName(std::string newName)",
   "{",
   "    name = std::move(newName);",
   "}",
   "",
   "SalariedEmployee::SalariedEmployee()",
   "{",
   "    std::cout << \"Salaried Employee's Constructor\" << std::endl;",
   "}",
   "",
   "void SalariedEmployee::setAnnualSalary(float salary)",
   "{",
   "    annualSalary = salary;",
   "}",
   "",
   "float SalariedEmployee::calculateGrossPay()",
   "{",
   "    constexpr float payPeriodsPerYear = 26.0F;",
   "    // One float division rounds once, to the float nearest the exact share.",
   "    grossPay = annualSalary / payPeriodsPerYear;",
   "    return grossPay;",
   "}",
   "",
   "void SalariedEmployee::printRecord()",
   "{",
   "    std::cout << std::endl",
   "              << \"*** SALARIED EMPLOYEE RECORD ***\" << std::endl",
   "              << std::endl",
   "              << \"Employee ID: \" << employeeID << std::endl",
   "              << \"Name: \" << name << std::endl",
   "              << \"Annual Salary: $\" << annualSalary << std::endl;",
   "    // Called only now, so the pay is worked out after the salary line is out.",
   "    const float pay = calculateGrossPay();",
   "    std::cout << \"Gross Pay: $\" << pay << std::endl;",
   "}"
  ],
  "salarydemo/employee.h": [
   "// Employee records: an abstract base with what every employee has, and the",
   "// salaried kind, which knows how to work out and print its own pay.",
   "#pragma once",
   "",
   "#include <string>",
   "",
   "class EmployeeBase {",
   "public:",
   "    // Writes an empty line and then announces itself.",
   "    EmployeeBase();",
   "",
   "    // Both taken by value and moved in: a string the caller keeps is copied",
   "    // once, a temporary is not copied at all.",
   "    void setEmployeeID(std::string newID);",
   "    void setName(std::string newName);",
   "",
   "    // Stores the newly computed gross pay in grossPay and returns it.",
   "    virtual float calculateGrossPay() = 0;",
   "    // Writes the whole record, one line at a time.",
   "    virtual void printRecord() = 0;",
   "",
   "protected:",
   "    // Employees are never deleted through a pointer to the base, so the",
   "    // destructor need not be virtual; protected, it makes such a delete a",
   "    // compile error rather than undefined behaviour.",
   "    ~EmployeeBase() = default;",
   "    // Protected, so that only a whole employee is copied: through two",
   "    // EmployeeBase references an assignment would copy the base part alone.",
   "    EmployeeBase(const EmployeeBase&) = default;",
   "    EmployeeBase(EmployeeBase&&) = default;",
   "    EmployeeBase& operator=(const EmployeeBase&) = default;",
   "    EmployeeBase& operator=(EmployeeBase&&) = default;",
   "",
   "    std::string employeeID;",
   "    std::string name;",
   "    float grossPay = 0.0F;",
   "};",
   "",
   "class SalariedEmployee final : public EmployeeBase {",
   "public:",
   "    // Announces itself once the base part has done the same.",
   "    SalariedEmployee();",
   "",
   "    void setAnnualSalary(float salary);",
   "",
   "    // Gross pay for one of the year's 26 pay periods.",
   "    float calculateGrossPay() override;",
   "    // Writes the record; the last line's pay comes from calculateGrossPay.",
   "    void printRecord() override;",
   "",
   "private:",
   "    float annualSalary = 0.0F;",
   "};"
  ]
 },
 "notes": [
  {
   "line": 1,
   "text": "(empty)",
   "note": "`EmployeeBase()` of `employee`, the base part's constructor, which runs first"
  },
  {
   "line": 2,
   "text": "`EmployeeBase's Constructor`",
   "note": "`EmployeeBase()` of `employee`"
  },
  {
   "line": 3,
   "text": "`Salaried Employee's Constructor`",
   "note": "`SalariedEmployee()` of `employee`, once its base part is built"
  },
  {
   "line": 4,
   "text": "(empty)",
   "note": "`SalariedEmployee::printRecord()` of `employee`"
  },
  {
   "line": 5,
   "text": "`*** SALARIED EMPLOYEE RECORD ***`",
   "note": "`printRecord()` of `employee`"
  },
  {
   "line": 6,
   "text": "(empty)",
   "note": "`printRecord()` of `employee`"
  },
  {
   "line": 7,
   "text": "`Employee ID: 337`",
   "note": "`printRecord()` of `employee`"
  },
  {
   "line": 8,
   "text": "`Name: Edda Quint`",
   "note": "`printRecord()` of `employee`"
  },
  {
   "line": 9,
   "text": "`Annual Salary: $52000`",
   "note": "`printRecord()` of `employee`"
  },
  {
   "line": 10,
   "text": "`Gross Pay: $2000`",
   "note": "`printRecord()` of `employee`, with the pay from a virtual call of `calculateGrossPay` (52000 / 26)"
  }
 ],
 "steps": [
  {
   "file": "salarydemo/main.cpp",
   "line": 35,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "not yet built"
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 21,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": null,
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "not yet built"
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "not yet built"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "not yet built"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 6,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()",
    "EmployeeBase::EmployeeBase()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": null,
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "not yet built"
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "not yet built"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "not yet built"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 6,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()",
    "EmployeeBase::EmployeeBase()",
    "constructor of member employeeID (std::string)"
   ],
   "on": [
    null,
    "employee",
    "employee",
    "employee"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "being built"
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "not yet built"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "not yet built"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 6,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()",
    "EmployeeBase::EmployeeBase()",
    "constructor of member name (std::string)"
   ],
   "on": [
    null,
    "employee",
    "employee",
    "employee"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "being built"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "not yet built"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 8,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()",
    "EmployeeBase::EmployeeBase()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": ""
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 9,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()",
    "EmployeeBase::EmployeeBase()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 23,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 24,
   "stack": [
    "main()",
    "SalariedEmployee::SalariedEmployee()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being built",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 36,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 13,
   "stack": [
    "main()",
    "EmployeeBase::setEmployeeID(std::string)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 14,
   "stack": [
    "main()",
    "EmployeeBase::setEmployeeID(std::string)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 37,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 18,
   "stack": [
    "main()",
    "EmployeeBase::setName(std::string)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 19,
   "stack": [
    "main()",
    "EmployeeBase::setName(std::string)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 38,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 28,
   "stack": [
    "main()",
    "SalariedEmployee::setAnnualSalary(float)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "0"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 29,
   "stack": [
    "main()",
    "SalariedEmployee::setAnnualSalary(float)"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 39,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 41,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 42,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 43,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 44,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 45,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 46,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 48,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 33,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()",
    "SalariedEmployee::calculateGrossPay()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 35,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()",
    "SalariedEmployee::calculateGrossPay()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "0"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 36,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()",
    "SalariedEmployee::calculateGrossPay()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 37,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()",
    "SalariedEmployee::calculateGrossPay()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 49,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\n"
  },
  {
   "file": "salarydemo/employee.cpp",
   "line": 50,
   "stack": [
    "main()",
    "SalariedEmployee::printRecord()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 40,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "alive",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/employee.h",
   "line": 39,
   "stack": [
    "main()",
    "SalariedEmployee::~SalariedEmployee()"
   ],
   "on": [
    null,
    "employee"
   ],
   "implicit": false,
   "compilerWritten": true,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being destroyed",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "alive",
       "value": "52000"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/employee.h",
   "line": 26,
   "stack": [
    "main()",
    "SalariedEmployee::~SalariedEmployee()",
    "EmployeeBase::~EmployeeBase()"
   ],
   "on": [
    null,
    "employee",
    "employee"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being destroyed",
     "dynamicType": "SalariedEmployee",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"Edda Quint\""
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "alive",
       "value": "2000"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "gone"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/employee.h",
   "line": 26,
   "stack": [
    "main()",
    "SalariedEmployee::~SalariedEmployee()",
    "EmployeeBase::~EmployeeBase()",
    "destructor of member name (std::string)"
   ],
   "on": [
    null,
    "employee",
    "employee",
    "employee"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being destroyed",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "alive",
       "value": "\"337\""
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "being destroyed"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "gone"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "gone"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/employee.h",
   "line": 26,
   "stack": [
    "main()",
    "SalariedEmployee::~SalariedEmployee()",
    "EmployeeBase::~EmployeeBase()",
    "destructor of member employeeID (std::string)"
   ],
   "on": [
    null,
    "employee",
    "employee",
    "employee"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "being destroyed",
     "dynamicType": "EmployeeBase",
     "members": [
      {
       "name": "employeeID",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "being destroyed"
      },
      {
       "name": "name",
       "of": "EmployeeBase",
       "type": "std::string",
       "state": "gone"
      },
      {
       "name": "grossPay",
       "of": "EmployeeBase",
       "type": "float",
       "state": "gone"
      },
      {
       "name": "annualSalary",
       "of": "SalariedEmployee",
       "type": "float",
       "state": "gone"
      }
     ]
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 41,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 15,
   "stack": [
    "main()",
    "reportWriteError()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 16,
   "stack": [
    "main()",
    "reportWriteError()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 17,
   "stack": [
    "main()",
    "reportWriteError()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 28,
   "stack": [
    "main()",
    "reportWriteError()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  },
  {
   "file": "salarydemo/main.cpp",
   "line": 42,
   "stack": [
    "main()"
   ],
   "on": [
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "employee",
     "type": "SalariedEmployee",
     "state": "gone"
    }
   ],
   "statics": {},
   "output": "\nEmployeeBase's Constructor\nSalaried Employee's Constructor\n\n*** SALARIED EMPLOYEE RECORD ***\n\nEmployee ID: 337\nName: Edda Quint\nAnnual Salary: $52000\nGross Pay: $2000\n"
  }
 ]
};
