// Recorded from bannerdemo by record.py; regenerate it, do not edit it.
var explorerTrace = {
 "program": "bannerdemo",
 "files": {
  "bannerdemo/main.cpp": [
   "// Makes one banner with each constructor, shows each and the running count,",
   "// and lets both be destroyed.",
   "#include \"banner.h\"",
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
   "    std::cerr << \"bannerdemo: write error\";",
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
   "        const Banner first;",
   "        std::cout << \"I love \" << first.getLanguage() << std::endl;",
   "        std::cout << \"The number of Banner objects is \" << Banner::getObjectCount() << std::endl;",
   "",
   "        const Banner second(\"Java\");",
   "        std::cout << \"I love \" << second.getLanguage() << std::endl;",
   "        std::cout << \"The number of Banner objects is \" << Banner::getObjectCount() << std::endl;",
   "    } // second, then first, announce their destruction here",
   "    return reportWriteError();",
   "}"
  ],
  "bannerdemo/banner.cpp": [
   "#include \"banner.h\"",
   "",
   "#include <iostream>",
   "#include <utility>",
   "",
   "Banner::Banner()",
   "{",
   "    std::cout << \"Banner's Constructor\" << std::endl;",
   "    ++objectCount;",
   "}",
   "",
   "Banner::Banner(std::string text)",
   "    : language(std::move(text))",
   "{",
   "    std::cout << \"Banner's Overloaded Constructor\" << std::endl;",
   "    ++objectCount;",
   "}",
   "",
   "Banner::~Banner()",
   "{",
   "    std::cout << \"Banner's Destructor\" << std::endl;",
   "}",
   "",
   "const std::string& Banner::getLanguage() const",
   "{",
   "    return language;",
   "}",
   "",
   "std::int32_t Banner::getObjectCount()",
   "{",
   "    return objectCount;",
   "}"
  ]
 },
 "notes": [
  {
   "line": 1,
   "text": "`Banner's Constructor`",
   "note": "`Banner()` of `first`, the default constructor (`C++`)"
  },
  {
   "line": 2,
   "text": "`I love C++`",
   "note": "`main`, reading `first.getLanguage()`"
  },
  {
   "line": 3,
   "text": "`The number of Banner objects is 1`",
   "note": "`main`, reading `Banner::getObjectCount()`, the count of the class"
  },
  {
   "line": 4,
   "text": "`Banner's Overloaded Constructor`",
   "note": "`Banner(std::string)` of `second`, from `\"Java\"`"
  },
  {
   "line": 5,
   "text": "`I love Java`",
   "note": "`main`, reading `second.getLanguage()`"
  },
  {
   "line": 6,
   "text": "`The number of Banner objects is 2`",
   "note": "`main`, reading `Banner::getObjectCount()`"
  },
  {
   "line": 7,
   "text": "`Banner's Destructor`",
   "note": "`~Banner()` of `second`, the last made and the first destroyed"
  },
  {
   "line": 8,
   "text": "`Banner's Destructor`",
   "note": "`~Banner()` of `first`"
  }
 ],
 "steps": [
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "not yet built"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "0"
   },
   "output": ""
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 6,
   "stack": [
    "main()",
    "Banner::Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "not yet built"
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "0"
   },
   "output": ""
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 6,
   "stack": [
    "main()",
    "Banner::Banner()",
    "constructor of member language (std::string)"
   ],
   "on": [
    null,
    "first",
    "first"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "being built"
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "0"
   },
   "output": ""
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 8,
   "stack": [
    "main()",
    "Banner::Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "0"
   },
   "output": ""
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 9,
   "stack": [
    "main()",
    "Banner::Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "0"
   },
   "output": "Banner's Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 10,
   "stack": [
    "main()",
    "Banner::Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 26,
   "stack": [
    "main()",
    "Banner::getLanguage() const"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 27,
   "stack": [
    "main()",
    "Banner::getLanguage() const"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 31,
   "stack": [
    "main()",
    "Banner::getObjectCount()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 32,
   "stack": [
    "main()",
    "Banner::getObjectCount()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "not yet built"
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 13,
   "stack": [
    "main()",
    "Banner::Banner(std::string)"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "not yet built"
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 13,
   "stack": [
    "main()",
    "Banner::Banner(std::string)",
    "constructor of member language (std::string)"
   ],
   "on": [
    null,
    "second",
    "second"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "being built"
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 15,
   "stack": [
    "main()",
    "Banner::Banner(std::string)"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 16,
   "stack": [
    "main()",
    "Banner::Banner(std::string)"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "1"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 17,
   "stack": [
    "main()",
    "Banner::Banner(std::string)"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being built",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 26,
   "stack": [
    "main()",
    "Banner::getLanguage() const"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 27,
   "stack": [
    "main()",
    "Banner::getLanguage() const"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 31,
   "stack": [
    "main()",
    "Banner::getObjectCount()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 32,
   "stack": [
    "main()",
    "Banner::getObjectCount()"
   ],
   "on": [
    null,
    null
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\n"
  },
  {
   "file": "bannerdemo/main.cpp",
   "line": 43,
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
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 21,
   "stack": [
    "main()",
    "Banner::~Banner()"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 22,
   "stack": [
    "main()",
    "Banner::~Banner()"
   ],
   "on": [
    null,
    "second"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"Java\""
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 22,
   "stack": [
    "main()",
    "Banner::~Banner()",
    "destructor of member language (std::string)"
   ],
   "on": [
    null,
    "second",
    "second"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "alive",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "being destroyed"
      }
     ]
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 21,
   "stack": [
    "main()",
    "Banner::~Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 22,
   "stack": [
    "main()",
    "Banner::~Banner()"
   ],
   "on": [
    null,
    "first"
   ],
   "implicit": false,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "alive",
       "value": "\"C++\""
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/banner.cpp",
   "line": 22,
   "stack": [
    "main()",
    "Banner::~Banner()",
    "destructor of member language (std::string)"
   ],
   "on": [
    null,
    "first",
    "first"
   ],
   "implicit": true,
   "compilerWritten": false,
   "objects": [
    {
     "name": "first",
     "type": "Banner",
     "state": "being destroyed",
     "dynamicType": "Banner",
     "members": [
      {
       "name": "language",
       "of": "Banner",
       "type": "std::string",
       "state": "being destroyed"
      }
     ]
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
   "line": 44,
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
   "line": 18,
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
   "line": 29,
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  },
  {
   "file": "bannerdemo/main.cpp",
   "line": 45,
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
     "name": "first",
     "type": "Banner",
     "state": "gone"
    },
    {
     "name": "second",
     "type": "Banner",
     "state": "gone"
    }
   ],
   "statics": {
    "Banner::objectCount": "2"
   },
   "output": "Banner's Constructor\nI love C++\nThe number of Banner objects is 1\nBanner's Overloaded Constructor\nI love Java\nThe number of Banner objects is 2\nBanner's Destructor\nBanner's Destructor\n"
  }
 ]
};
