// The process-wide texts that the gate, the login and the loading fill and that every screen may read.
// All start empty; the parts that fill them say when.
#pragma once

#include <cstdint>
#include <string>

inline std::string ex_strServerURL;      // the chosen zone's base address
inline std::string ex_strAPIServerURL;   // "<base>/api.qf": every command goes there
inline std::string ex_strXMLServerURL;   // "<base>/config/": the data tables
inline std::string ex_strInfoServerURL;  // "<base>/info.qf": the table versions
inline std::string ex_strXmlGameVer;     // the game version the table server announces
inline std::string ex_strPushToken;
inline std::string ex_strNetworkStatus;  // "wifi" or "3g"
inline std::string ex_strPelkTicket;
inline std::string ex_strPelkAppID;
inline std::string ex_strPelkMID;
inline std::string ex_strPelkAreaTicket;
inline std::string ex_strDeviceKey;
inline std::string ex_strDeviceSeq;
inline std::string ex_strMumbiImageUrl;               // of other editions; nothing in this build fills it
inline std::string ex_strMumbiNoneBase64AccessToken;  // likewise
inline std::int32_t ex_nServerNo = 0;                 // the chosen zone's number

// Counters that belong to screens of other areas and that every game login sets back to 0.
inline std::int32_t S_nFinalEnterNormalDungeonNo = 0;  // the battle scene's last normal dungeon entered
inline std::int32_t S_BOTTOM_CHAT_CNT = 0;             // the count on the exploration map's ruin-plunder button
inline std::int32_t S_HEAVEN_BOTTOM_CHAT_CNT = 0;      // the count on the heaven map's ruin-plunder button

// The hero last sent exploring, whom the explore select popup offers first; kept across logins, never stored.
inline std::int32_t ex_nExploreHeroNo = 0;
