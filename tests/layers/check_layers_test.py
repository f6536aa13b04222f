"""The layer check must catch an include that points up, and only that."""

import pathlib
import tempfile
import unittest

from check_layers import check


def tree_with(files):
    root = pathlib.Path(tempfile.mkdtemp())
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    return root


class LayerCheck(unittest.TestCase):
    def test_includes_pointing_down_pass(self):
        root = tree_with({
            "engine/Node.h": '#include "engine/Ref.h"\n',
            "Supports/ZelLibs/AES.h": '#include "engine/Log.h"\n',
            "src/foundation/CounterUtility.h": '#include "ZelLibs/AES.h"\n#include "QfKeys.h"\n',
            "src/board/LogicMap.cpp": '#include "foundation/CounterUtility.h"\n#include <vector>\n',
            "src/play/Ball.h": '#include "board/BallView.h"\n#include "overlays/GameMaskLayer.h"\n',
            "src/app/GameApplication.cpp": '#include "map/MainScene.h"\n',
            "host/GameHost.cpp": '#include "GameHost.h"\n#include "app/GameApplication.h"\n',
        })
        self.assertEqual(check(root), [])

    def test_each_upward_include_is_named_with_its_line(self):
        root = tree_with({
            "engine/Node.cpp": '#include "engine/Node.h"\n#include "ZelLibs/MD5.h"\n',
            "src/foundation/HttpUtil.cpp": '#include "overlays/TipLayer.h"\n',
            "src/board/LogicNode.h": '\n\n#include "play/Ball.h"\n',
            "src/shop/ShopLayer.cpp": '#include "app/GameApplication.h"\n',
        })
        self.assertEqual(sorted(check(root)), [
            'engine/Node.cpp:2: engine includes "ZelLibs/MD5.h" of ZelLibs',
            'src/board/LogicNode.h:3: board includes "play/Ball.h" of screens',
            'src/foundation/HttpUtil.cpp:1: foundation includes "overlays/TipLayer.h" of screens',
            'src/shop/ShopLayer.cpp:1: screens includes "app/GameApplication.h" of app',
        ])

    def test_a_bare_game_include_is_refused(self):
        root = tree_with({"src/board/HexGrid.cpp": '#include "HexGrid.h"\n'})
        self.assertEqual(check(root), ['src/board/HexGrid.cpp:1: "HexGrid.h" does not name its folder'])


if __name__ == "__main__":
    unittest.main()
