tap 50 50
down 1 1
move 2 2
up 3 3
print host
background
foreground
quit
