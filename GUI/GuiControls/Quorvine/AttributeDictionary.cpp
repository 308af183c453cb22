/*
 * Builds one process-wide map from attribute key text to a field id and a VARIANT type, and
 * answers look-ups against it. The map is keyed by raw C-string pointers ordered by strcmp, so
 * every key it holds must live as long as the map: the table's keys are string literals, and the
 * generated image-frame keys live in a static array. FillAttributeDictionary runs Fill exactly
 * once through std::call_once. FindAttribute and AttributeDictionarySize never fill, so before
 * that call they find nothing and report zero. Inserts use emplace, so when a key appears twice
 * the first id entered stays.
 */
#include "AttributeDictionary.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quorvine {

namespace {

// Orders keys by their text rather than by pointer value, so a look-up with any buffer holding the
// same text finds the entry.
struct KeyLess {
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }  // unsigned bytes
};

using Dictionary = std::map<const char*, AttributeInfo, KeyLess>;

// As a function-local static, the map is constructed on the first call, whichever function makes
// it.
Dictionary& Entries() {
    static Dictionary entries;
    return entries;
}

// One run of consecutive field ids sharing one type. For example, {17, VT_I4, four keys} gives
// translateid 17, imagewidth 18, imageheight 19 and ulqimagesize 20.
struct Row {
    int32_t firstId;
    VARTYPE vt;
    std::vector<const char*> keys;  // one id each, counting up from firstId
};

// Fill expands the rows in order, and ids between runs are left unused. A key repeated anywhere
// keeps the id of its first insertion, and the frame keys go in before any row.
const Row Rows[] = {
    {2, VT_BSTR, {"thumbnail"}},
    {5, VT_BSTR, {"ulqimagemoniker"}},
    {9, VT_BSTR, {"ulqtitle"}},
    {11, VT_BSTR, {"audiomoniker"}},
    {14, VT_BSTR, {"description"}},
    {17, VT_I4, {"translateid", "imagewidth", "imageheight", "ulqimagesize"}},
    {21, VT_DATE, {"ulqimagedate"}},
    {29, VT_BSTR, {"customeditor"}},
    {30, VT_I4, {"editortype"}},
    {200, VT_BSTR, {"driverid", "driverstep", "eventid", "foreground", "garbage", "hole0", "hole1", "hole2", "hole3",
                    "ulqactivationgroup"}},
    {211, VT_BSTR, {"ulqbuddymask", "ulqevalcode"}},
    {224, VT_BSTR, {"ulqmenucommand", "ulqmenutext", "ulqmenutype", "ulqposition", "ulqsubmenu", "ulqtooltipstring",
                    "ulqtooltipstringid"}},
    {232, VT_BSTR, {"numholes", "objclsid", "objname"}},
    {236, VT_BSTR, {"background", "imagesize", "numsections"}},
    {239, VT_I4, {"paintid", "effectid"}},
    {241, VT_BSTR, {"classid"}},
    {242, VT_I4, {"flags"}},
    {243, VT_BSTR, {"wparam", "lparam"}},
    {299, VT_BSTR, {"flyoutcommands", "flyoutcatalogtype", "flyoutcatalog", "catalogtype", "catguibasetype"}},
    {313, VT_I4, {"catguibuttonwidth", "catguibuttonheight", "catguibuttonhspace", "catguibuttonvspace"}},
    {317, VT_BSTR, {"catguibackground", "catguiframe"}},
    {319, VT_I4, {"catguitextheight", "catguitextvspace"}},
    {321, VT_BSTR, {"catguitextfont", "catguitextcolor", "catguiflyoutnib", "catguilabelrect", "catguicontextfile",
                    "catguiitemframe"}},
    {327, VT_I4, {"catguitranswidth", "catguitransheight"}},
    {329, VT_BSTR, {"catguiemptyitemframe", "catguisoundimage", "catguivideoimage", "catguiunknownimage"}},
    {333, VT_I4, {"catguitextposition"}},
    {334, VT_BSTR, {"catguisoundidhover", "catguisoundidclick", "catgui4stateimage"}},
    {337, VT_I4, {"catguidefaultcommand", "catguiflagslow", "catguiflagshigh"}},
    {340, VT_BSTR, {"catguidisabledtextcolor", "catguihighlightcolor", "catguihighlighttextcolor"}},
    {343, VT_I4, {"catguihelpid", "catguiscrolltopsize", "catguiscrollbottomsize"}},
    {400, VT_BSTR, {"helpcontext"}},
    {2003, VT_I4, {"ulqselect"}},
    {126004, VT_BSTR, {"ulqlayoutitemtype"}},
    {126005, VT_BOOL, {"ulqkeepaspect"}},
    {126006, VT_I4, {"ulqpagesizex", "ulqpagesizey", "ulqplaceholdernum"}},
    {126009, VT_BOOL, {"ulqplaceholderempty"}},
    {126010, VT_I4, {"ulqtextflags", "ulqtextheight"}},
    {126012, VT_BSTR, {"ulqtextface"}},
    {126013, VT_I4, {"ulqtextcolour"}},
    {126014, VT_R4, {"ulqtexttabs"}},
    {126015, VT_I4, {"ulqtextlineheight"}},
    {126016, VT_BSTR, {"ulqtextstring"}},
    {126017, VT_I4, {"ulqimagelayer"}},
    {126018, VT_R8, {"ulqscalex", "ulqscaley", "ulqpositionx", "ulqpositiony"}},
    {126022, VT_I4, {"ulqrotationx"}},
    {126023, VT_BSTR, {"ulqcalendartext"}},
    {126026, VT_BOOL, {"fixedtemplate"}},
    {126035, VT_BOOL, {"untitledtemplate"}},
    {126038, VT_BOOL, {"ulqflipx", "ulqflipy"}},
    {126054, VT_I4, {"orientation"}},
    {128000, VT_BSTR, {"warpname", "warptype", "warptool", "warpslideralabel", "warpsliderblabel"}},
    {129000, VT_I4, {"pm_imgdefduration", "pm_transdefduration", "pm_playdir", "pm_playmode"}},
    {129004, VT_BSTR, {"pm_bkgsoundfilepath"}},
    {129005, VT_I4, {"pm_bkgsoundmode"}},
    {129006, VT_BSTR, {"pm_videomode"}},
    {129007, VT_I4, {"pm_gen_bordercolor", "pm_zoomtowindow"}},
    {129009, VT_BSTR, {"pm_videomodes"}},
    {129100, VT_I4, {"pm_soundmode"}},
    {129101, VT_BSTR, {"pm_soundfilepath"}},
    {129102, VT_I4, {"pm_duration"}},
    // Held in lower case, as every look-up is, so the script reaches it.
    {129103, VT_BOOL, {"pm_newitem"}},
    {129200, VT_I4, {"pm_wndfillpercent", "pm_bordercolor"}},
    {129300, VT_BSTR, {"pm_transprogid", "pm_transclsid", "pm_transparam_0", "pm_transparam_1", "pm_transparam_2",
                       "pm_transparam_3"}},
    {132000, VT_I4, {"brushtype", "brushwidth", "brushheight", "brushsoftness"}},
    {132004, VT_BSTR, {"brushmoniker"}},
    {133000, VT_BSTR, {"author", "subject", "people", "rating", "category", "comments", "keywords", "copyright", "event",
                       "owner", "place", "source", "camera", "lens", "aperture", "filmtype", "shutterspeed", "filter",
                       "department"}},
    {150000, VT_I4, {"e_attachment", "e_viewinginfo", "e_type"}},
    {150003, VT_BSTR, {"e_msgtextarea", "e_url"}},
    {150005, VT_I4, {"e_favorite", "e_steps"}},
    {150007, VT_BSTR, {"e_step1", "e_step2", "e_step3", "e_step4", "e_step5", "e_step6", "e_step7", "e_step8", "e_step9",
                       "e_step10", "e_favorite_button_text", "e_viewinfo_button_text", "e_attach_text_header",
                       "e_view_instructions"}},
    {150050, VT_BSTR, {"is_moniker", "is_first_moniker", "is_defmoniker", "is_rotation_method", "is_placement_method",
                       "is_pensize_method", "is_spread_method", "is_opacity_method"}},
    {150058, VT_I4, {"is_pensize", "is_pensize_min", "is_pensize_max", "is_spread", "is_spread_min", "is_spread_max",
                     "is_opacity", "is_opacity_min", "is_opacity_max"}},
    {150067, VT_BSTR, {"is_org_rotation_method", "is_org_placement_method", "is_org_pensize_method",
                       "is_org_spread_method", "is_org_opacity_method"}},
    {150072, VT_I4, {"is_org_pensize", "is_org_pensize_min", "is_org_pensize_max", "is_org_spread", "is_org_spread_min",
                     "is_org_spread_max", "is_org_opacity", "is_org_opacity_min", "is_org_opacity_max",
                     "is_photoset_single_width", "is_photoset_single_height", "is_photoset_count"}},
    {2147300000, VT_BSTR, {"userfield1", "userfield2"}},
};

// Sixteen positions, indexed p in Fill. Their order fixes the ids, so inserting or reordering one
// shifts every frame id after it.
const char* const FramePositions[] = {"topleft",    "topright",    "bottomleft",  "bottomright",
                                      "centerleft", "centerright", "centertop",   "centerbottom",
                                      "repeatleft", "repeatright", "repeattop",   "repeatbottom",
                                      "fillleft",   "fillright",   "filltop",     "fillbottom"};
// Six parts, indexed q in Fill. Reordering them shifts the ids in the same way.
const char* const FrameParts[] = {"left", "right", "top", "bottom", "contactx", "contacty"};

void Fill() {
    Dictionary& entries = Entries();
    // The image-frame keys are made once and live as long as the module, as the table's keys do.
    static std::string frameKeys[16 * 6];
    // Each id is 125000 + 6 * p + q. "if_topright_top" is p 1, q 2, giving 125008, and the last
    // key, "if_fillbottom_contacty", is p 15, q 5, giving 125095.
    for (int p = 0; p < 16; ++p)
        for (int q = 0; q < 6; ++q) {
            // Fill runs only once, so each string is assigned once and never changed afterwards.
            // The pointer c_str gives, which the map keeps as its key, therefore stays valid.
            std::string& key = frameKeys[p * 6 + q];
            key = std::string("if_") + FramePositions[p] + "_" + FrameParts[q];
            entries.emplace(key.c_str(), AttributeInfo(125000 + 6 * p + q, VT_I4));
        }
    for (const Row& row : Rows) {
        // Ids restart at each row's firstId and count up by one per key.
        int32_t id = row.firstId;
        for (const char* key : row.keys) entries.emplace(key, AttributeInfo(id++, row.vt));
    }
}

// Every caller of FillAttributeDictionary shares this flag. If Fill throws, std::call_once leaves
// it unset, so a later call runs Fill again, and emplace skips the keys already entered.
std::once_flag filled;

}  // namespace

void FillAttributeDictionary() { std::call_once(filled, Fill); }

// The result points into a std::map node. Nodes do not move on insert and nothing is ever erased,
// so the pointer stays valid for the process. It is null for a null key or an unknown one.
const AttributeInfo* FindAttribute(const char* key) {
    if (!key) return nullptr;
    auto found = Entries().find(key);
    return found == Entries().end() ? nullptr : &found->second;
}

// Zero until FillAttributeDictionary has run.
size_t AttributeDictionarySize() { return Entries().size(); }

}  // namespace quorvine
