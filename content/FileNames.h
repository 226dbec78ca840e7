#pragma once

// The lesson files and task sheets, read by these bare names from the
// working directory.
namespace LessonFiles {

inline constexpr char Intro[] = "a.txt";
inline constexpr char Purpose[] = "b.txt";
inline constexpr char Positional[] = "c.txt";
inline constexpr char NonPositional[] = "d.txt";
inline constexpr char Mixed[] = "e.txt";
inline constexpr char IntegersToDecimal[] = "f.txt";
inline constexpr char FinitePartsToDecimal[] = "g.txt";
inline constexpr char PeriodicPartsToDecimal[] = "h.txt";
inline constexpr char IntegersFromDecimal[] = "i.txt";
inline constexpr char FinitePartsFromDecimal[] = "j.txt";
inline constexpr char Addition[] = "k.txt";
inline constexpr char Subtraction[] = "l.txt";
inline constexpr char Multiplication[] = "m.txt";
inline constexpr char Division[] = "n.txt";
inline constexpr char AboutProgram[] = "w.txt";
inline constexpr char AboutAuthors[] = "x.txt";
inline constexpr char Literature[] = "y.txt";

// The task sheet for a test mode ("1" binary, "2" octal, "3" hexadecimal,
// as 1 to 3) and an operation index (0 addition to 3 division).
const char *taskSheet(int mode, int operation);

} // namespace LessonFiles
