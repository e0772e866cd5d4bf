#include <cstring>

#include "Random.h"
#include "Settings.h"

enum { NAME_FIELD = NAME_MAX + 1 };

static uint8_t CheckByte(const uint8_t* data)
{
    uint32_t sum = data[0] + data[2] + data[3];
    for (int i = 0; i < SETTINGS_FILLER_SIZE; ++i)
        sum += data[SETTINGS_FILLER_OFFSET + i];
    return static_cast<uint8_t>(sum);
}

// Player and column counts index the four columns of the sheet: a value
// outside 1..4 keeps the default.
static int32_t CountOrDefault(uint8_t byte)
{
    return byte >= 1 && byte <= SHEET_COLUMNS ? byte : 1;
}

bool ParseSettings(const uint8_t* data, size_t size, GameState& gs, Settings& st)
{
    if (data == nullptr || size < SETTINGS_MIN_SIZE)
        return false;
    if (CheckByte(data) != data[SETTINGS_CHECK_OFFSET])
        return false;
    gs.PlayerCount = CountOrDefault(data[0]);
    st.sound_on = data[1] != 0;
    st.reserved_byte = data[2];
    SetColumnCount(gs, CountOrDefault(data[3]));

    size_t field = size - SETTINGS_NAME_OFFSET;
    if (field > NAME_FIELD)
        field = NAME_FIELD;
    const uint8_t* name = data + SETTINGS_NAME_OFFSET;
    size_t len = 0;
    while (len < field && len < NAME_MAX && name[len] != 0)
        ++len;
    std::memcpy(gs.PlayerName, name, len);
    gs.PlayerName[len] = '\0';
    return true;
}

void FormatSettings(const GameState& gs, const Settings& st, uint8_t out[SETTINGS_FILE_SIZE])
{
    std::memset(out, 0, SETTINGS_FILE_SIZE);
    out[0] = static_cast<uint8_t>(gs.PlayerCount);
    out[1] = st.sound_on ? 1 : 0;
    out[2] = st.reserved_byte;
    out[3] = static_cast<uint8_t>(gs.ColumnCount);
    for (int i = 0; i < SETTINGS_FILLER_SIZE; ++i)
        out[SETTINGS_FILLER_OFFSET + i] = static_cast<uint8_t>(NextRandom() % 218);
    out[SETTINGS_CHECK_OFFSET] = CheckByte(out);
    std::memcpy(out + SETTINGS_NAME_OFFSET, gs.PlayerName, strnlen(gs.PlayerName, NAME_MAX));
}
