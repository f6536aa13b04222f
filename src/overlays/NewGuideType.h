#pragma once

// The kind of a guide step: what it shows and where a touch moves it on.
enum NewGuideType {
    NewGuideTypeDialog = 1,            // dialog only; the whole screen once it has shown
    NewGuideTypeHandOnCells = 2,       // hand on cells of the bubble field
    NewGuideTypeHandOnTag = 3,         // hand on a tagged node of the host
    NewGuideTypeDialogHandOnCells = 4,
    NewGuideTypeDialogHandOnTag = 5,
};
