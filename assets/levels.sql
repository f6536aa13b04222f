-- The level table "db" (table tb_map), one row per level, four worlds of 25.
--
-- map_name is the decimal level number: the game reads the writable folder +
-- "maps/" + map_name, and the start-up exchange names downloaded maps the same.
--
-- Star scores (a_score, b_score, c_score) ascend. A win sweeps every ball still
-- on the board and pays 100, 100, 100, 200, 300 ... for them, so the score of a
-- win depends mostly on how early the friend is freed. The three scores are
-- those of a win that leaves 5 %, 20 % and 35 % of the map's first balls, with
-- the cleared balls paid at 100 each (no combo, no rebound bonus): a cautious
-- estimate, so every win earns one star and three stars want a quick rescue.
-- The generator refuses a score above that estimate for its map.
--
-- SPrate is three 3-character decimals and SPnum a count; they grow by world.
-- boss_blood: every 25th level is a boss level; each strike takes 100, so the
-- boss of world n takes n + 2 strikes (300 to 600).

CREATE TABLE tb_map (
    level_num  INTEGER PRIMARY KEY,
    map_name   TEXT    NOT NULL,
    a_score    INTEGER NOT NULL,
    b_score    INTEGER NOT NULL,
    c_score    INTEGER NOT NULL,
    SPrate     TEXT    NOT NULL,
    SPnum      INTEGER NOT NULL,
    boss_blood INTEGER NOT NULL
);

-- World 1
-- Level 1 is played as its guide asks; the guided win, whatever the later
-- shots' colours, earns one star.
INSERT INTO tb_map VALUES (1, '1', 4000, 9000, 19000, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (2, '2', 5400, 9000, 19000, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (3, '3', 5100, 7900, 17100, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (4, '4', 5300, 8900, 18900, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (5, '5', 6200, 10700, 25200, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (6, '6', 5900, 10400, 23000, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (7, '7', 6400, 11900, 25400, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (8, '8', 6400, 11900, 25400, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (9, '9', 6500, 12000, 27500, '0.00.00.0', 0, 0);
INSERT INTO tb_map VALUES (10, '10', 5800, 10300, 21100, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (11, '11', 5600, 9200, 20900, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (12, '12', 6100, 10600, 23200, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (13, '13', 6800, 13400, 29900, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (14, '14', 7200, 13700, 32400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (15, '15', 6600, 12100, 27600, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (16, '16', 7400, 15100, 34900, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (17, '17', 7500, 15200, 35000, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (18, '18', 7500, 15200, 35000, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (19, '19', 7100, 13600, 30100, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (20, '20', 7100, 13600, 30100, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (21, '21', 8000, 17000, 40400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (22, '22', 8100, 17100, 40500, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (23, '23', 7900, 16900, 37800, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (24, '24', 8400, 18800, 43400, '0.30.00.0', 1, 0);
INSERT INTO tb_map VALUES (25, '25', 9500, 21200, 52700, '0.30.00.0', 1, 300);

-- World 2
INSERT INTO tb_map VALUES (26, '26', 8200, 17200, 40600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (27, '27', 7900, 16900, 37800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (28, '28', 8400, 18800, 43400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (29, '29', 9500, 21200, 52700, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (30, '30', 8400, 18800, 43400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (31, '31', 8900, 20800, 49400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (32, '32', 8300, 17300, 43300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (33, '33', 8400, 18800, 43400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (34, '34', 9400, 21100, 52600, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (35, '35', 8700, 19100, 46400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (36, '36', 9800, 23100, 56000, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (37, '37', 9800, 23100, 56000, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (38, '38', 10100, 25100, 59400, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (39, '39', 10200, 25200, 62700, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (40, '40', 9800, 23100, 56000, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (41, '41', 9600, 22900, 55800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (42, '42', 10000, 23300, 59300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (43, '43', 10700, 27500, 66500, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (44, '44', 10500, 25500, 66300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (45, '45', 11200, 29900, 73900, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (46, '46', 10400, 25400, 62900, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (47, '47', 10300, 25300, 62800, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (48, '48', 10700, 27500, 66500, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (49, '49', 10500, 25500, 66300, '0.30.20.0', 2, 0);
INSERT INTO tb_map VALUES (50, '50', 12100, 32500, 81800, '0.30.20.0', 2, 400);

-- World 3
INSERT INTO tb_map VALUES (51, '51', 11800, 30200, 77800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (52, '52', 12000, 32400, 81700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (53, '53', 11800, 30200, 77800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (54, '54', 12200, 32600, 85700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (55, '55', 12600, 35100, 90000, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (56, '56', 12300, 32700, 85800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (57, '57', 11600, 30000, 74000, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (58, '58', 12000, 32400, 81700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (59, '59', 12900, 37600, 94300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (60, '60', 12200, 32600, 85700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (61, '61', 13200, 37900, 98700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (62, '62', 12900, 37600, 94300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (63, '63', 12700, 35200, 90100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (64, '64', 12800, 35300, 94200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (65, '65', 13000, 37700, 94400, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (66, '66', 14400, 43400, 112400, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (67, '67', 14100, 40700, 107700, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (68, '68', 14200, 40800, 107800, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (69, '69', 14800, 46300, 117300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (70, '70', 13500, 40500, 103200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (71, '71', 14300, 43300, 112300, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (72, '72', 13500, 40500, 103200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (73, '73', 13500, 40500, 103200, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (74, '74', 14600, 43600, 117100, '0.30.20.1', 3, 0);
INSERT INTO tb_map VALUES (75, '75', 17200, 56300, 153500, '0.30.20.1', 3, 500);

-- World 4
INSERT INTO tb_map VALUES (76, '76', 15200, 46700, 127000, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (77, '77', 14600, 43600, 117100, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (78, '78', 14700, 43700, 117200, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (79, '79', 15100, 46600, 122200, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (80, '80', 15200, 46700, 127000, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (81, '81', 15800, 52600, 137300, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (82, '82', 16800, 55900, 147900, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (83, '83', 16800, 55900, 147900, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (84, '84', 15900, 52700, 137400, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (85, '85', 16600, 52900, 142600, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (86, '86', 15800, 52600, 137300, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (87, '87', 15500, 49600, 132100, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (88, '88', 15700, 49800, 132300, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (89, '89', 17200, 56300, 153500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (90, '90', 17200, 56300, 153500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (91, '91', 17500, 59500, 159100, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (92, '92', 16700, 53000, 142700, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (93, '93', 16700, 53000, 142700, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (94, '94', 17200, 56300, 153500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (95, '95', 17200, 56300, 153500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (96, '96', 17100, 56200, 153400, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (97, '97', 19300, 66800, 182500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (98, '98', 18100, 63100, 170600, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (99, '99', 18000, 63000, 170500, '0.40.30.2', 3, 0);
INSERT INTO tb_map VALUES (100, '100', 19700, 70400, 194600, '0.40.30.2', 3, 600);
