// Notes written by hand for the page's test fixture.
var explorerNotes = {
 "lines": [
  {
   "line": 1,
   "function": "main()",
   "object": null,
   "note": "`main`, through the virtual `area()` of `*square`"
  },
  {
   "line": 2,
   "function": "Shape::~Shape()",
   "object": "*square",
   "note": "`~Shape()` of `*square`, after `~Square()` has destroyed the `Square` part"
  },
  {
   "line": 3,
   "function": "main()",
   "object": null,
   "note": "`main`: the count stays 1, as no destructor changes it"
  }
 ]
};
