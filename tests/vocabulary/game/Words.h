// The home of the words: written here, and only here.
inline constexpr const char* kKindWords[] = {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
inline constexpr const char* kKindIcons[] = {"Icons/cpu", "Icons/gpu"};
// The fixed keys of this small catalogue.
inline constexpr LongKey Balance{"Balance"}, Fans{"Fans"};
