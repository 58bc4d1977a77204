/*
 * Supplies the first names by gender and the shared family names that Employees copies into its
 * own lists when it is constructed and joins at random, plus the portrait count; the names file
 * can replace each of the three lists but not that count.
 */
#pragma once
// The built-in name lists of the staff. A list's last entry is never drawn, so each list ends with
// a spare name.
#include <array>

namespace employee_names {
// The size is written out, so it must equal the number of names. One too large would leave null
// pointers at the end, and building a std::string from one in the Employees constructor is
// undefined.
inline constexpr std::array<const char*, 46> kMen{
    "Alex",   "Andrew", "Anton",  "Arthur",  "Boris",  "Carlos", "Daniel", "David",  "Dmitry", "Edward", "Felix",  "Gabriel",
    "George", "Hugo",   "Ivan",   "Jacob",   "James",  "Jan",    "Jonas",  "Kirill", "Leon",   "Lucas",  "Marco",  "Mark",
    "Martin", "Maxim",  "Michael", "Nikita", "Oliver", "Oscar",  "Pablo",  "Paul",   "Peter",  "Philip", "Robert", "Roman",
    "Samuel", "Sergey", "Simon",  "Stefan",  "Thomas", "Tim",    "Victor", "Viktor", "William", "Yuri"};
inline constexpr std::array<const char*, 46> kWomen{
    "Alice",  "Alina",   "Anna",   "Barbara", "Camille", "Clara",  "Daria",   "Diana",  "Elena",  "Emily",   "Emma",   "Eva",
    "Hanna",  "Helen",   "Irina",  "Isabel",  "Julia",   "Katarzyna", "Kate", "Laura",  "Lena",   "Lucia",   "Maria",  "Marina",
    "Marta",  "Mia",     "Natalia", "Nina",   "Olga",    "Paula",  "Polina",  "Rosa",   "Sara",   "Sofia",   "Sophie", "Svetlana",
    "Tatiana", "Teresa", "Valeria", "Vera",   "Victoria", "Yana",  "Zoe",     "Ines",   "Agnes",  "Lidia"};
// With 47 family names and 45 first names of one gender that can come up, there are 45 x 47 = 2115
// full names per gender.
inline constexpr std::array<const char*, 48> kFamilies{
    "Adler",   "Alvarez", "Bauer",   "Becker",  "Bernard", "Brooks",  "Carter",  "Costa",  "Dubois",  "Evans",  "Fischer", "Garcia",
    "Hoffmann", "Hughes", "Ivanov",  "Jensen",  "Kowalski", "Kraus",  "Lambert", "Lopez",  "Martin",  "Meyer",  "Moreau",  "Novak",
    "Nowak",   "Olsen",   "Orlov",   "Pereira", "Petrov",  "Ramos",   "Richter", "Romano", "Santos",  "Schmidt", "Silva",  "Smirnov",
    "Sokolov", "Taylor",  "Torres",  "Turner",  "Vasquez", "Volkov",  "Walker",  "Weber",  "Wilson",  "Wolf",   "Young",   "Zielinski"};
// Portraits per gender, drawn by tools/sprites/portraits.py.
inline constexpr int kPortraits = 8;
}  // namespace employee_names
