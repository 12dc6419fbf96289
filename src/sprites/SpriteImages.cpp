// The object images: every file of the hero, his weapons, the enemies and
// bosses, the items, characters and effects, the panel and the title screen,
// loaded once at start-up, and every colour variant made from them as an
// image of its own. Nothing is scaled, cut or mirrored here.
#include "sprites/SpriteImages.h"

#include <string>

#include "core/Assets.h"
#include "core/Global.h"
#include "core/Log.h"
#include "platform.h"
#include "world/Tiles.h"

namespace {

// Indexed with direction - 1, so Directed and the sword, arrow and magic loaders take directions 1
// to 4 only; direction 2 gives 'E', so Directed("Kovi", 2, 1) builds "KoviE1".
constexpr char kDirLetters[] = {'N', 'E', 'S', 'W'};  // direction 1 to 4

// ---- the colour lists

constexpr Colour kWhite = Opaque(255, 255, 255);
constexpr Colour kRed = Opaque(248, 56, 0);
constexpr Colour kOrange = Opaque(255, 160, 68);
constexpr Colour kBlue = Opaque(0, 0, 188);
constexpr Colour kPaleBlue = Opaque(104, 136, 255);
constexpr Colour kTunicGreen = Opaque(184, 248, 24);
constexpr Colour kBrown = Opaque(228, 92, 16);

// The two lists are mirror images: each swap in one is undone by the matching swap in the other,
// red with blue and orange with pale blue.
constexpr ColourSwap kBlueRecolour[] = {{kRed, kBlue}, {kOrange, kPaleBlue}};
constexpr ColourSwap kRedRecolour[] = {{kBlue, kRed}, {kPaleBlue, kOrange}};

// The hero's tunic with the blue and the red ring.
constexpr ColourSwap kTunicBlueRing[] = {{kTunicGreen, Opaque(184, 184, 248)}};
constexpr ColourSwap kTunicRedRing[] = {{kTunicGreen, kRed}};

// Sword levels 2 to 4.
constexpr ColourSwap kSwordWhite[] = {{kBrown, kWhite}, {kTunicGreen, kBlue}, {kOrange, kPaleBlue}};
constexpr ColourSwap kSwordMagic[] = {{kBrown, kWhite}, {kTunicGreen, kRed}};
constexpr ColourSwap kSwordMaster[] = {{kTunicGreen, Opaque(0, 255, 0)}, {kOrange, kPaleBlue}};

// Spark frames 2 to 4.
constexpr Colour kTeal = Opaque(0, 136, 136);
constexpr Colour kNearWhite = Opaque(254, 254, 254);
// Recoloured applies the swaps in list order, each on the previous result, so red becomes white
// before near-white becomes red, and the new red is not caught by the first step; near-white stays
// apart from white because it differs by one in each channel.
constexpr ColourSwap kSpark2[] = {{kRed, kWhite}, {kTeal, kOrange}, {kNearWhite, kRed}};
constexpr ColourSwap kSpark3[] = {{kRed, kBrown}, {kTeal, kOrange}, {kNearWhite, kTunicGreen}};
constexpr ColourSwap kSpark4[] = {{kRed, kWhite}, {kTeal, kPaleBlue}, {kNearWhite, kBlue}};

// The second, blue boomerang.
constexpr ColourSwap kBlueBoomerang[] = {
    {Opaque(252, 152, 56), Opaque(92, 148, 252)}, {Opaque(128, 208, 16), kBlue}, {Opaque(200, 76, 12), kWhite}};

// The dark Grudlin. Its red turns to (1, 1, 1), not black, which the layers keep transparent.
constexpr ColourSwap kDarkGrudlin[] = {{kRed, Opaque(1, 1, 1)}, {kOrange, kTeal}, {kWhite, kRed}};

// Arrow kinds 2 (red) and 3 (blue).
constexpr ColourSwap kRedArrow[] = {{kTunicGreen, kRed}, {kBrown, kWhite}};
constexpr ColourSwap kBlueArrow[] = {{kTunicGreen, kBlue}, {kBrown, kWhite}, {kOrange, kPaleBlue}};

// Hearts of the panel, five money, the second relic piece image.
constexpr ColourSwap kRedHeart[] = {{kBlue, kRed}};
constexpr ColourSwap kPaleHeart[] = {{kBlue, Opaque(252, 188, 176)}};
constexpr ColourSwap kFiveZirels[] = {{kOrange, kPaleBlue}};
constexpr ColourSwap kOrangeRelic[] = {{kPaleBlue, kOrange}};

// ---- loading

std::string Numbered(std::string_view kind, int n) { return std::string(kind) + std::to_string(n); }
// The numbers are joined with no separator: Numbered("Tovak", 1, 2) gives "Tovak12", so each must
// be a single digit for the names to stay distinct.
std::string Numbered(std::string_view kind, int a, int b) { return Numbered(kind, a) + std::to_string(b); }
std::string Directed(std::string_view kind, int dir, int frame) {
    return std::string(kind) + kDirLetters[dir - 1] + std::to_string(frame);
}

template <typename T>
void LoadFrames(T& table, std::string_view kind, int count) {
    // The tables are filled from index 1 up to count; index 0 is never written here.
    for (int i = 1; i <= count; ++i) table(i) = LoadPicture(Numbered(kind, i));
}

// Two-digit families: (first, second) from "<kind><first><second>".
template <typename T>
void LoadPairs(T& table, std::string_view kind, int firsts, int seconds) {
    // Example: LoadPairs(OrbixImages, "Orbix", 2, 2) loads Orbix11, Orbix12, Orbix21 and Orbix22
    // into (1,1), (1,2), (2,1) and (2,2).
    for (int a = 1; a <= firsts; ++a)
        for (int b = 1; b <= seconds; ++b) table(a, b) = LoadPicture(Numbered(kind, a, b));
}

// The four-way walkers: frames 1 and 2 of each direction from their files,
// frames 3 and 4 the variant of 1 and 2, direction by direction.
void LoadWalker(Table2<Handle, 4, 4>& table, std::string_view kind, std::span<const ColourSwap> variant) {
    // All eight files are loaded before any recolour, since frames 3 and 4 are made from the
    // loaded 1 and 2; "PindrelE2" fills (2, 2), and its variant goes to (2, 4).
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= 2; ++f) table(d, f) = LoadPicture(Directed(kind, d, f));
    for (int d = 1; d <= 4; ++d) {
        table(d, 3) = Recoloured(table(d, 1), variant);
        table(d, 4) = Recoloured(table(d, 2), variant);
    }
}

// ---- the tables, in the order they are filled

void LoadScreens() {
    PanelBackImage = LoadPicture("Ui");
    TitleImage = LoadPicture("Intro");
    TitleWaterImages(1) = LoadPicture("Waterfall4");
    TitleWaterImages(2) = LoadPicture("Waterfall5");
    constexpr const char* falls[] = {"Waterfall6", "Waterfall7", "Waterfall8",
                                     "Waterfall81", "Waterfall82", "Waterfall83"};
    // falls is read with i - 1, so TitleFallImages(4) holds "Waterfall81".
    for (int i = 1; i <= 6; ++i) TitleFallImages(i) = LoadPicture(falls[i - 1]);
}

// The hero: three frames a direction, five facing south; tunics 2 and 3 for the rings.
void LoadHero() {
    // frames[d - 1] is the file count of direction d: south (3) has five, files KoviS1 to KoviS5,
    // and the others stop at 3.
    constexpr int frames[] = {3, 3, 5, 3};
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= frames[d - 1]; ++f) PlayerImages(d, f, 1) = LoadPicture(Directed("Kovi", d, f));
    // Tunics 2 and 3 are made from tunic 1, so this runs only after every file is loaded; the
    // loops below cover frames 1 to 3 of each direction and the two calls after them the
    // south-only frames 4 and 5, so every loaded frame gets both ring tunics.
    auto tunics = [](int d, int f) {
        PlayerImages(d, f, 2) = Recoloured(PlayerImages(d, f, 1), kTunicBlueRing);
        PlayerImages(d, f, 3) = Recoloured(PlayerImages(d, f, 1), kTunicRedRing);
    };
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= 3; ++f) tunics(d, f);
    tunics(3, 4);
    tunics(3, 5);
}

void LoadSwords() {
    // Level 1 is the file; levels 2 to 4 are each recoloured from it, never from one another, so
    // every swap list acts on the original colours.
    for (int d = 1; d <= 4; ++d) SwordImages(d, 1) = LoadPicture(std::string("Sword") + kDirLetters[d - 1]);
    for (int d = 1; d <= 4; ++d) SwordImages(d, 2) = Recoloured(SwordImages(d, 1), kSwordWhite);
    for (int d = 1; d <= 4; ++d) SwordImages(d, 3) = Recoloured(SwordImages(d, 1), kSwordMagic);
    for (int d = 1; d <= 4; ++d) SwordImages(d, 4) = Recoloured(SwordImages(d, 1), kSwordMaster);
    // Images 5 and 6 exist for direction 1 only; 6 is the blue variant of the file in 5.
    SwordImages(1, 5) = LoadPicture("MagicSword");
    SwordImages(1, 6) = Recoloured(SwordImages(1, 5), kBlueRecolour);
}

void LoadSparks() {
    // Numbered("Spark", d, 1) reads Spark11 to Spark41; the other three frames of each direction
    // are recolours of that one file.
    for (int d = 1; d <= 4; ++d) SparkImages(d, 1) = LoadPicture(Numbered("Spark", d, 1));
    for (int d = 1; d <= 4; ++d) SparkImages(d, 2) = Recoloured(SparkImages(d, 1), kSpark2);
    for (int d = 1; d <= 4; ++d) SparkImages(d, 3) = Recoloured(SparkImages(d, 1), kSpark3);
    for (int d = 1; d <= 4; ++d) SparkImages(d, 4) = Recoloured(SparkImages(d, 1), kSpark4);
}

void LoadBoomerangs() {
    for (int f = 1; f <= 8; ++f) BoomerangImages(f, 1) = LoadPicture(Numbered("Boom", f));
    for (int f = 1; f <= 8; ++f) BoomerangImages(f, 2) = Recoloured(BoomerangImages(f, 1), kBlueBoomerang);
}

void LoadArrows() {
    for (int d = 1; d <= 4; ++d) ArrowImages(d, 1) = LoadPicture(std::string("Arrow") + kDirLetters[d - 1]);
    for (int d = 1; d <= 4; ++d) ArrowImages(d, 2) = Recoloured(ArrowImages(d, 1), kRedArrow);
    for (int d = 1; d <= 4; ++d) ArrowImages(d, 3) = Recoloured(ArrowImages(d, 1), kBlueArrow);
}

// Frames 1 and 2 face west, 3 and 4 east.
void LoadRope() {
    // The file number runs on across facings: facing 1 reads Rope1 and Rope2, and facing 2 reads
    // Rope3 and Rope4.
    for (int facing = 1; facing <= 2; ++facing)
        for (int f = 1; f <= 2; ++f) RopeImages(facing, f) = LoadPicture(Numbered("Rope", 2 * (facing - 1) + f));
}

void LoadSkrae() {
    LoadFrames(SkraeImages, "Skrae", 2);
    // Frames 3 and 4 are the red versions of 1 and 2.
    SkraeImages(3) = Recoloured(SkraeImages(1), kRedRecolour);
    SkraeImages(4) = Recoloured(SkraeImages(2), kRedRecolour);
}

void LoadBurwix() {
    for (int f = 1; f <= 2; ++f) BurwixImages(1, f) = LoadPicture(Numbered("Burwix", f));
    for (int f = 1; f <= 2; ++f) BurwixImages(2, f) = Recoloured(BurwixImages(1, f), kBlueRecolour);
}

// North, east, south, west; east and south share their files, loaded twice.
void LoadMagrusk() {
    // Indexed by direction - 1: north reads column 2, east and south column 3, and west column 1,
    // so Magrusk13 serves as frame 1 facing both east and south.
    constexpr int fileColumn[] = {2, 3, 3, 1};
    for (int d = 1; d <= 4; ++d)
        for (int f = 1; f <= 2; ++f) MagruskImages(d, f) = LoadPicture(Numbered("Magrusk", f, fileColumn[d - 1]));
    // Directions 5 to 8 are blue copies of 1 to 4, made after all eight files are loaded;
    // MagruskImages(7, 2) comes from (3, 2).
    for (int d = 5; d <= 8; ++d)
        for (int f = 1; f <= 2; ++f) MagruskImages(d, f) = Recoloured(MagruskImages(d - 4, f), kBlueRecolour);
}

void LoadMagic() {
    for (int d = 1; d <= 4; ++d) MagicImages(d) = LoadPicture(std::string("Magic") + kDirLetters[d - 1]);
}

// Frames 1 and 2 are the same in both colours; 3 to 5 turn blue.
void LoadNurvan() {
    for (int f = 1; f <= 5; ++f) NurvanImages(1, f) = LoadPicture(Numbered("Nurvan", f));
    // Copied rather than shared, so each colour holds its own image even where the two look the
    // same.
    for (int f = 1; f <= 2; ++f) NurvanImages(2, f) = ImageCopy(NurvanImages(1, f));
    for (int f = 3; f <= 5; ++f) NurvanImages(2, f) = Recoloured(NurvanImages(1, f), kBlueRecolour);
}

void LoadJumlor() {
    for (int f = 1; f <= 2; ++f) JumlorImages(1, f) = LoadPicture(Numbered("Jumlor", f));
    for (int f = 1; f <= 2; ++f) JumlorImages(2, f) = Recoloured(JumlorImages(1, f), kBlueRecolour);
}

// (walking frame, mouth): Kryg1 and Kryg2 with the mouth shut, Kryg3 and Kryg4 open.
void LoadKrygorath() {
    for (int mouth = 1; mouth <= 2; ++mouth)
        for (int f = 1; f <= 2; ++f) KrygorathImages(f, mouth) = LoadPicture(Numbered("Kryg", 2 * (mouth - 1) + f));
}

void LoadThurgol() {
    for (int f = 1; f <= 3; ++f)
        for (int d = 1; d <= 4; ++d) ThurgolImages(d, f) = LoadPicture(Directed("Thurgol", d, f));
}

// Heads 1 to 4 by direction, 5 the middle (one frame).
void LoadFleurak() {
    // Heads take direction letters: head 3, frame 2 is FleurakS2.
    for (int h = 1; h <= 4; ++h)
        for (int f = 1; f <= 2; ++f) FleurakImages(h, f) = LoadPicture(Directed("Fleurak", h, f));
    FleurakImages(5, 1) = LoadPicture("FleurakM");
}

// Body, neck (one frame), head.
void LoadZuvorn() {
    for (int f = 1; f <= 3; ++f) ZuvornImages(1, f) = LoadPicture(Numbered("ZuvornM", f));
    ZuvornImages(2, 1) = LoadPicture("ZuvornNeck");
    for (int f = 1; f <= 3; ++f) ZuvornImages(3, f) = LoadPicture(Numbered("ZuvornHead", f));
}

void LoadYovex() {
    for (int i = 1; i <= 8; ++i) YovexImages(i, 1) = LoadPicture(Numbered("Yovex", i));
    for (int i = 1; i <= 8; ++i) YovexImages(i, 2) = Recoloured(YovexImages(i, 1), kBlueRecolour);
}

// Each call fills its own table, and where a loader makes variants, it makes them from its own
// files.
void LoadEnemies() {
    LoadWalker(PindrelImages, "Pindrel", kBlueRecolour);
    PindRockImage = LoadPicture("PindRock");
    LoadWalker(FenkarImages, "Fenkar", kBlueRecolour);
    LoadBoomerangs();
    LoadWalker(GrudlinImages, "Grudlin", kDarkGrudlin);
    LoadArrows();
    LoadRope();
    LoadWalker(VoskarImages, "Voskar", kBlueRecolour);
    LoadWalker(QarnelImages, "Qarnel", kBlueRecolour);
    LoadSkrae();
    LoadFrames(VrilloImages, "Vrillo", 2);
    LoadFrames(RundoImages, "Rundo", 2);
    LoadPairs(TovakImages, "Tovak", 2, 2);
    LoadFrames(FireImages, "Fire", 2);
    FireballImage = LoadPicture("Fireball");
    LoadBurwix();
    LoadFrames(OssifarImages, "Ossifar", 2);
    LoadFrames(GelImages, "Gel", 2);
    LoadFrames(MubImages, "Mub", 2);
    TrapImage = LoadPicture("Trap");
    LoadPairs(OrbixImages, "Orbix", 2, 2);
    LoadMagrusk();
    LoadMagic();
    LoadFrames(WispoImages, "Wispo", 4);
    LoadNurvan();
    LoadJumlor();
    LoadFrames(WaterfallImages, "Waterfall", 3);
    LoadFrames(QuorImages, "Quor", 3);
    LoadPairs(SkivImages, "Skiv", 2, 2);
    BubbleImage = LoadPicture("Bubble");
    LoadFrames(GulporumImages, "Gulp", 3);
    LoadFrames(EchorinImages, "Ech", 2);
}

void LoadBosses() {
    LoadKrygorath();
    LoadThurgol();
    LoadFleurak();
    LoadZuvorn();
    LoadPairs(VeskadarImages, "Veskadar", 2, 2);
    LoadYovex();
    LoadFrames(VraskonImages, "Vraskon", 6);
}

void LoadItems() {
    LoadFrames(WaterImages, "Water", 4);
    // HeartImages(2) and (4) are made from (1), so (1) must be loaded before them; index 3 is a
    // file of its own.
    HeartImages(3) = LoadPicture("BigHeart");
    HeartImages(1) = LoadPicture("Heart");
    HeartImages(2) = Recoloured(HeartImages(1), kRedHeart);
    HeartImages(4) = Recoloured(HeartImages(1), kPaleHeart);
    // i - 3 maps indices 5, 6 and 7 to the files Heart2, Heart3 and Heart4.
    for (int i = 5; i <= 7; ++i) HeartImages(i) = LoadPicture(Numbered("Heart", i - 3));
    HeartDropImages(1) = LoadPicture("HeartDrop");
    HeartDropImages(2) = Recoloured(HeartDropImages(1), kRedHeart);
    ZirelImages(1) = LoadPicture("Zirel");
    ZirelImages(2) = Recoloured(ZirelImages(1), kFiveZirels);
    LoadFrames(FairyImages, "Fairy", 2);
    LoadFrames(WandImages, "Wand", 4);
    CandleImages(1) = LoadPicture("Candle");
    CandleImages(2) = Recoloured(CandleImages(1), kRedRecolour);
    LoadFrames(DeathImages, "Death", 3);
    LoadFrames(CloudImages, "Cloud", 4);
    PotionImages(2) = LoadPicture("Potion");  // the red potion is the file; the blue one is made from it
    PotionImages(1) = Recoloured(PotionImages(2), kBlueRecolour);
    RingImages(1) = LoadPicture("Ring");
    RingImages(2) = Recoloured(RingImages(1), kRedRecolour);
    KeyImages(1) = LoadPicture("Key");
    KeyImages(2) = LoadPicture("MasterKey");
    HalvorinImages(1) = LoadPicture("Halvorin");
    // Index 2 is the orange recolour of index 1; indices 3 and 4 are files of their own.
    HalvorinImages(2) = Recoloured(HalvorinImages(1), kOrangeRelic);
    HalvorinImages(3) = LoadPicture("Halvorin2");
    HalvorinImages(4) = LoadPicture("Halvorin3");
    // East, south, west; the hero never shows the shield facing north.
    ShieldImages(2) = LoadPicture("Shield3");
    // The numbering runs in reverse: index 2 reads Shield3, index 4 reads Shield1, and index 1 is
    // never loaded.
    ShieldImages(3) = LoadPicture("Shield2");
    ShieldImages(4) = LoadPicture("Shield1");
    LoadFrames(RaftImages, "Raft", 4);
    constexpr const char* characters[] = {"Guy", "OldMan", "OldWoman", "Ilvae", "Ilvae2"};
    // Indices follow the array order: 1 is Guy, 3 is OldWoman, and 4 and 5 are the two Ilvae
    // images.
    for (int i = 1; i <= 5; ++i) CharacterImages(i) = LoadPicture(characters[i - 1]);
    LoadFrames(HalvorinPanelImages, "UIHal", 4);
}

void LoadSingles() {
    BombImage = LoadPicture("Bomb");
    LaidBombImage = LoadPicture("LaidBomb");
    SilverArrowImage = LoadPicture("SilverArrow");
    FluteImage = LoadPicture("Flute");
    BowImage = LoadPicture("Bow");
    ClockImage = LoadPicture("Clock");
    BookImage = LoadPicture("Book");
    FoodImage = LoadPicture("Food");
    LadderImage = LoadPicture("Ladder2");
    CursorImage = LoadPicture("Cursor");
}

// The shop's offers by item number, drawn for the counter's squares; the
// heart (never sold) is a copy of the panel's.
void LoadShopItems() {
    ShopItemImages(1) = LoadPicture("ShopBomb");
    ShopItemImages(2) = LoadPicture("ShopShield");
    ShopItemImages(3) = LoadPicture("ShopCandle");
    // Copies HeartImages(2), the recolour made in LoadItems, so LoadItems must run first;
    // LoadPlayImages calls it before this.
    ShopItemImages(4) = ImageCopy(HeartImages(2));
    ShopItemImages(5) = LoadPicture("ShopKey");
    ShopItemImages(6) = LoadPicture("ShopRing");
    ShopItemImages(8) = LoadPicture("ShopPotion");
    // Loaded out of index order: slot 7 is the blue recolour of slot 8, so slot 8 must hold its
    // file first.
    ShopItemImages(7) = Recoloured(ShopItemImages(8), kBlueRecolour);
    ShopItemImages(9) = LoadPicture("ShopFood");
}

}  // namespace

// Returns a new image the caller owns and leaves Source untouched. With no steps it returns a
// copy; otherwise it chains one SwapColor per step and frees each intermediate once the next
// exists. For two steps: A = swap(Source), B = swap(A), then A is freed and B returned.
Handle Recoloured(Handle Source, std::span<const ColourSwap> Steps) {
    if (Steps.empty()) return ImageCopy(Source);
    Handle current = Source;
    for (const ColourSwap& step : Steps) {
        const Handle next = SwapColor(current, step.From, step.To);
        // Source belongs to the caller, so only images made here are freed; on the first step
        // current is still Source and nothing is freed.
        if (current != Source) ImageFree(current);
        current = next;
    }
    return current;
}

// The lists are namespace-scope constants, so the returned spans stay valid for the whole run.
std::span<const ColourSwap> BlueRecolour() { return kBlueRecolour; }
std::span<const ColourSwap> RedRecolour() { return kRedRecolour; }

// Screen images are loaded before the play images; each of the two can also be called on its own.
void LoadSpriteImages() {
    LoadScreenImages();
    LoadPlayImages();
}

void LoadScreenImages() { LoadScreens(); }

void LoadPlayImages() {
    AnnounceStartUp("Engine -> Loading sprites.");
    // Order matters where one loader reads another's images: LoadShopItems copies a heart made in
    // LoadItems, so it stays after it.
    LoadHero();
    LoadSwords();
    LoadSparks();
    LoadEnemies();
    LoadBosses();
    LoadItems();
    LoadSingles();
    LoadShopItems();
}
