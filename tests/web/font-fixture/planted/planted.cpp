// Strings planted for the font check: the font the web build cuts has no 🌸, and 鬱 is in the font but
// in no other text of the fixture.
#include <string>

const std::u16string kPlanted = u"花の名は🌸";
const std::u16string kRare = u"憂鬱な朝";
